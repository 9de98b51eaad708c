#pragma once
// The buttons of the guided form that open an editor: the enabled parameter buttons and the
// enabled custom buttons of the machine shown.
#include "machine/PMacchinaForm.h"
#include "machine/PulsantiMacchina.h"

#include <QPushButton>
#include <vector>

inline std::vector<QPushButton*> pulsantiConEditore(PMacchinaForm& guided) {
    std::vector<QPushButton*> pulsanti;
    for (const PulsanteParametro& p : PulsantiParametri())
        if (p.abilitato) pulsanti.push_back(guided.pulsante(p.controllo));
    for (QPushButton* b : guided.P_Personal)
        if (b->isEnabled()) pulsanti.push_back(b);
    return pulsanti;
}
