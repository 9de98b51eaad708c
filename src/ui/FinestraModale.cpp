#include "ui/FinestraModale.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

void FinestraModale::keyPressEvent(QKeyEvent* event) {
    if (annulla_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        annulla_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FinestraModale::showEvent(QShowEvent* event) {
    centraSulloSchermo(*this);
    QDialog::showEvent(event);
}

void centraSulloSchermo(QWidget& form) {
    if (const QScreen* schermo = form.screen())
        form.move(schermo->availableGeometry().center() - form.rect().center());
}

QFont fontGrassetto(QFont base, double punti) {
    base.setBold(true);
    base.setPointSizeF(punti);
    return base;
}
