#pragma once
// One row of a built-in catalog table, and the filling of a catalog from such a table.
#include "catalog/Catalogo.h"

#include <cstdint>
#include <span>
#include <string_view>

struct CatalogRow {
    std::string_view nome;
    int16_t numValori;
    int16_t tipo;
    std::string_view collegato = {}; // Nome of the linked entry, empty for none
    int16_t colonnaCollegata = 0;
    std::string_view descrizione = {};      // slot 6
    std::string_view primaDescrizione = {}; // slot 5, a first line shown above slot 6
};

// Re-creates the catalog as a blank entry 0 followed by the rows in table order, with each link
// turned into the index of the named row.
void fillCatalog(Catalogo& catalogo, std::span<const CatalogRow> righe);
