/*
 * Gives the guided forms two behaviours: Esc clicks the registered cancel button, and the form is
 * centred on its screen each time it is shown. Also provides helpers for bold fonts and for
 * captions that shrink to fit.
 */
#include "ui/FinestraModale.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

void FinestraModale::keyPressEvent(QKeyEvent* event) {
    // Only a plain Esc is intercepted; Esc with modifiers, and every other key, goes to QDialog.
    if (annulla_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        annulla_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FinestraModale::showEvent(QShowEvent* event) {
    // Runs on every show, so a form opened again is centred again.
    centraSulloSchermo(*this);
    QDialog::showEvent(event);
}

void centraSulloSchermo(QWidget& form) {
    // A form with no screen is left where it is.
    if (const QScreen* schermo = form.screen())
        form.move(schermo->availableGeometry().center() - form.rect().center());
}

QFont fontGrassetto(QFont base, double punti) {
    base.setBold(true);
    base.setPointSizeF(punti);
    return base;
}

void adattaCaption(QPushButton* pulsante) {
    QFont f = pulsante->font();
    const int spazio = pulsante->width() - 6;
    // Shrinks in quarter-point steps until the caption fits the button width less 6 pixels. It
    // stops at 6 points even if the caption still overflows: a 9-point caption that first fits at
    // 8.5 points ends at 8.5.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(pulsante->text()) > spazio)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    pulsante->setFont(f);
}
