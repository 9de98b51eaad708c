#pragma once
// Forms laid out at fixed places that may still grow: each control keeps its distance from the
// edges it is anchored to, and the ones that stretch take the extra room.
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

class Ancore {
public:
    enum Lato {
        Largo = 1,  // takes the extra width
        Alto = 2,   // takes the extra height
        Destra = 4, // moves with the right edge
        Basso = 8,  // moves with the bottom edge
    };
    // The form's size as designed; every control is added at its designed place.
    explicit Ancore(QSize progetto) : progetto_(progetto) {}
    void aggiungi(QWidget* controllo, int lati);
    // Places every control for the form's size now.
    void adatta(QSize attuale) const;

private:
    struct Voce {
        QWidget* controllo;
        QRect progetto;
        int lati;
    };
    QSize progetto_;
    std::vector<Voce> voci_;
};
