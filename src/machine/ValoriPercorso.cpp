/*
 * Normalises what path and text editors store and picks where the open-file dialog starts. Both
 * "\" and "/" count as separators, and "\", "/" or a drive such as "C:\" count as roots.
 */
#include "machine/ValoriPercorso.h"

#include "common/Dialoghi.h"
#include "common/Text.h"
#include "state/ParametroCorrente.h"

namespace {

bool separatore(char c) {
    return c == '\\' || c == '/';
}

bool radice(const std::string& t) {
    if (t.size() == 1) return separatore(t[0]);
    return t.size() == 3 && t[1] == ':' && separatore(t[2]);
}

std::string conBarra(const std::string& t) {
    if (!t.empty() && separatore(t.back())) return t;
    const auto ultimo = t.find_last_of("\\/");
    // The added separator copies the last one written: "C:/dati" gives "C:/dati/" and "dati" gives
    // "dati\".
    return t + (ultimo != std::string::npos && t[ultimo] == '/' ? "/" : "\\");
}

} // namespace

std::string ValorePercorso(const std::string& testo, int tipoEditor) {
    switch (tipoEditor) {
    case tipo_editor::Testo:
        return SistemaBarra(testo, false);
    case tipo_editor::CartellaConBarra:
        return conBarra(testo);
    default:
        // One final separator is dropped and roots are kept: "C:\dati\" becomes "C:\dati".
        if (radice(testo) || testo.empty() || !separatore(testo.back())) return testo;
        return testo.substr(0, testo.size() - 1);
    }
}

PartenzaFile PartenzaScegliFile(const std::string& testo, const std::string& percorsoBase) {
    if (testo.find('.') == std::string::npos) return {percorsoBase, "*.*"};
    if (testo.find_first_of("\\/") == std::string::npos) return {percorsoBase, testo};
    return {CartellaDiFile(testo), testo};
}
