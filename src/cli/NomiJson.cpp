/*
 * Maps the program's enum values to fixed English words for the JSON documents, through switches
 * over every listed case.
 */
#include "cli/NomiJson.h"

namespace cli {

const char* nomeForma(Forma forma) {
    switch (forma) {
    case Forma::Riga:
        return "line";
    case Forma::Tabella:
        return "table";
    case Forma::Blocco:
        return "block";
    case Forma::Torretta:
        return "turret";
    }
    // A value outside the listed cases gives an empty string.
    return "";
}

const char* nomeDifferenza(TipoDifferenza tipo) {
    switch (tipo) {
    case TipoDifferenza::Uguale:
        return "same";
    case TipoDifferenza::Aggiunto:
        return "added";
    case TipoDifferenza::Rimosso:
        return "removed";
    case TipoDifferenza::Cambiato:
        return "changed";
    case TipoDifferenza::SoloCommento:
        return "commentOnly";
    }
    return "";
}

} // namespace cli
