/*
 * Fits texts into controls of fixed size: a label's caption is cut with an ellipsis and given in
 * full as a tooltip, and a button's text is broken greedily into lines of whole words.
 */
#include "ui/TestiAdattati.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

void mostraDidascalia(QLabel& label, const QString& testo) {
    const int larghezza = label.contentsRect().width() - 2 * label.margin();
    const QString mostrato = label.fontMetrics().elidedText(testo, Qt::ElideRight, larghezza);
    label.setText(mostrato);
    // The tooltip is cleared when the caption fits, so a tooltip left by an earlier, longer
    // caption does not stay.
    label.setToolTip(mostrato == testo ? QString() : testo);
}

// Words go on a line while they fit within the button's frame, as the original's buttons wrap.
void mostraTestoPulsante(QPushButton& pulsante, const QString& testo) {
    const QFontMetrics fm = pulsante.fontMetrics();
    const int larghezza = pulsante.width() - 8;
    QStringList righe;
    for (const QString& parola : testo.split(' ')) {
        // A word joins the last line only if the line still fits with it; a word wider than the
        // button goes alone on its own line, unbroken.
        if (!righe.isEmpty() && fm.horizontalAdvance(righe.back() + ' ' + parola) <= larghezza)
            righe.back() += ' ' + parola;
        else
            righe.push_back(parola);
    }
    // A text that fits whole stays on one line, whatever the split would give.
    pulsante.setText(fm.horizontalAdvance(testo) <= larghezza ? testo : righe.join('\n'));
}
