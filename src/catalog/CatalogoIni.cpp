// The personalisation file's catalog (the ".INI" file the post-processor file names under
// CUSTOMPAR): MAXPAR, then the numbered entries 1 to 99. It is not sorted, so that 9 comes
// before 10.
#include "catalog/ListeParametri.h"

#include <string>
#include <utility>

namespace {

DefParametro numericPair(std::string nome) {
    DefParametro voce;
    voce.Nome = std::move(nome);
    voce.NumValori = 2;
    voce.Tipo = -1;
    return voce;
}

} // namespace

void ListaParametriIni(Catalogo& catalogo) {
    catalogo.assign(1, DefParametro{});
    catalogo.push_back(numericPair("MAXPAR"));
    catalogo.back().Commento[6] =
        "Numero massimo di parametri letti, quelli superiori non vengono letti";
    for (int numero = 1; numero < personalisationCatalogSize; ++numero) {
        catalogo.push_back(numericPair(std::to_string(numero)));
    }
}
