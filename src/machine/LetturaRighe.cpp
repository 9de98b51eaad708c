/*
 * Reads a parameter file, then copies each row of the named parameter into the table at index 0
 * onward as split fields. It also keeps each raw line, in the same order, for the later write-back
 * check.
 */
#include "machine/LetturaRighe.h"

#include "paramfile/ParamFile.h"
#include "state/FileMessages.h"
#include "state/TabellaValori.h"

RigheTrovate LeggiRighe(const std::string& file, const std::string& nome, TabellaValori& tabella,
                        const std::string& percorsoBase, Dialoghi& dialoghi) {
    const auto letto = ParamFile::read(file);
    if (!letto) {
        if (letto.code() == ErrorCode::Missing) MessaggioFileMancante(file, percorsoBase, dialoghi);
        // Any failed read gives zero rows with linee unset, and only a missing file shows a
        // message.
        return {};
    }
    const PosizioniRighe pos = letto->rowsByKey(nome);
    RigheTrovate trovate{static_cast<int>(pos.righe.size()), pos.larghezza,
                         std::vector<std::string>{}};
    for (size_t r = 0; r < pos.righe.size(); ++r) {
        const std::string& linea = letto->lines()[pos.righe[r]];
        tabella.impostaRiga(r, CampiDellaRiga(linea, letto->separator()));
        trovate.linee->push_back(linea);
    }
    return trovate;
}
