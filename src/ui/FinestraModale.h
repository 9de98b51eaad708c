#pragma once
// What every modal form of the guided configuration shares: it opens in the middle of its
// screen, and the Esc key presses its cancel button (so the button's own action runs, as a click
// would).
#include <QDialog>

class QPushButton;

class FinestraModale : public QDialog {
public:
    using QDialog::QDialog;

protected:
    // The button that Esc presses; without one, Esc does what QDialog does.
    void impostaPulsanteAnnulla(QPushButton* pulsante) { annulla_ = pulsante; }

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* annulla_ = nullptr;
};

// Places a form in the middle of its screen.
void centraSulloSchermo(QWidget& form);

// A bold copy of a font at the given size in points.
QFont fontGrassetto(QFont base, double punti);

// A caption wider than its button is drawn in a smaller font rather than cut.
void adattaCaption(QPushButton* pulsante);
