/*
 * Records each control's designed geometry once, then places every control again from that
 * geometry on each resize, so repeated resizes never add up.
 */
#include "ui/Ancore.h"

#include <QWidget>
#include <algorithm>

void Ancore::aggiungi(QWidget* controllo, int lati) {
    voci_.push_back({controllo, controllo->geometry(), lati});
}

void Ancore::adatta(QSize attuale) const {
    // A form smaller than its design shrinks nothing: dx and dy stop at 0. With a 400-wide design
    // now 450 wide, dx is 50, and a Largo control 100 wide becomes 150.
    const int dx = std::max(0, attuale.width() - progetto_.width());
    const int dy = std::max(0, attuale.height() - progetto_.height());
    for (const Voce& v : voci_) {
        QRect r = v.progetto;
        if (v.lati & Largo) r.setWidth(r.width() + dx);
        if (v.lati & Alto) r.setHeight(r.height() + dy);
        if (v.lati & Destra) r.moveLeft(r.left() + dx);
        if (v.lati & Basso) r.moveTop(r.top() + dy);
        v.controllo->setGeometry(r);
    }
}
