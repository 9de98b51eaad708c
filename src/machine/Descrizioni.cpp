/*
 * Help texts come from settings sections named NAME_LANGUAGE. LeggiDescrizioni reads its keys
 * straight from the file. descrizioneVoce looks in an already read IniLetto and falls back to the
 * catalog entry's comment slots.
 */
#include "machine/Descrizioni.h"

#include "catalog/Catalogo.h"
#include "common/Ini.h"
#include "common/Numeri.h"
#include "common/Text.h"

DescrizioneParametro LeggiDescrizioni(const std::string& nome, int k, const std::string& lingua,
                                      const std::string& fileImpostazioni) {
    const std::string sezione = sezioneDescrizioni(nome, lingua);
    DescrizioneParametro d;
    d.DesGenerale = LeggiIni(sezione, "DESGENERALE", "", fileImpostazioni);
    // k + 1 keys, 0 through k; k = 2 reads DESPARAMETRO_00 to _02, and a negative k reads none.
    for (int j = 0; j <= k; ++j) {
        const std::string chiave = "DESPARAMETRO_" + FormattaNumero(j, -2, 0);
        d.DesValore.push_back(LeggiIni(sezione, chiave, "", fileImpostazioni));
    }
    return d;
}

std::string sezioneDescrizioni(const std::string& nome, const std::string& lingua) {
    return upper(nome) + "_" + upper(lingua);
}

std::string descrizioneVoce(const DefParametro& voce, const std::string& lingua,
                            const IniLetto& impostazioni) {
    // A general description of only blanks counts as missing, so slot 6 is tried next.
    if (auto generale = impostazioni.value(sezioneDescrizioni(voce.Nome, lingua), "DESGENERALE");
        generale && !TagliaSpazi(*generale).empty())
        return TagliaSpazi(*generale);
    if (!TagliaSpazi(voce.Commento[6]).empty()) return TagliaSpazi(voce.Commento[6]);
    // Slots 0 to 5 in order; the first one not empty after trimming wins. "'' note" becomes
    // "note".
    for (size_t slot = 0; slot < 6; ++slot) {
        std::string riga = TagliaSpazi(voce.Commento[slot]);
        // Comment lines of the file keep their mark; trailing comments come without it.
        while (!riga.empty() && riga.front() == '\'') riga.erase(0, 1);
        riga = TagliaSpazi(riga);
        if (!riga.empty()) return riga;
    }
    return {};
}
