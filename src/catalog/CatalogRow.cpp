/*
 * Builds a catalog from a built-in table: entry 0 is blank and row i becomes entry i+1, with link
 * names resolved to those positions.
 */
#include "catalog/CatalogRow.h"

#include <stdexcept>
#include <string>

namespace {

// The first row with the name wins, and counting from 1 matches the catalog index because entry 0
// is blank.
int16_t indexOf(std::span<const CatalogRow> righe, std::string_view nome) {
    for (std::size_t i = 0; i < righe.size(); ++i) {
        if (righe[i].nome == nome) return static_cast<int16_t>(i + 1);
    }
    // A table naming an entry it lacks is a fault of the table itself.
    throw std::logic_error("catalog link to a missing entry: " + std::string(nome));
}

// Only slots 5 and 6 of Commento are filled from the row.
DefParametro record(const CatalogRow& riga) {
    DefParametro voce;
    voce.Nome = riga.nome;
    voce.NumValori = riga.numValori;
    voce.Tipo = riga.tipo;
    voce.Commento[5] = riga.primaDescrizione;
    voce.Commento[6] = riga.descrizione;
    voce.ColonnaCollegata = riga.colonnaCollegata;
    return voce;
}

} // namespace

void fillCatalog(Catalogo& catalogo, std::span<const CatalogRow> righe) {
    catalogo.assign(1, DefParametro{});
    catalogo.reserve(righe.size() + 1);
    for (const CatalogRow& riga : righe) {
        catalogo.push_back(record(riga));
        if (!riga.collegato.empty()) catalogo.back().Collegato = indexOf(righe, riga.collegato);
    }
}
