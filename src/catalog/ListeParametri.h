#pragma once
// The built-in catalogs of the three kinds of parameter file.
#include "catalog/Catalogo.h"

#include <cstdint>

constexpr int16_t machineCatalogSize = 86;
constexpr int16_t postProcessorCatalogSize = 358;
constexpr int16_t personalisationCatalogSize = 100;

// Each one re-creates the catalog with its own entries 1..N and a blank entry 0, whatever the
// catalog held before. The machine and post-processor catalogs are meant to be sorted next
// (OrdinaCatalogo with 1); the personalisation catalog is shown in this order.
void ListaParametriMac(Catalogo& catalogo);
void ListaParametriTxt(Catalogo& catalogo);
void ListaParametriIni(Catalogo& catalogo);
