#pragma once
// The catalog of the parameters a file may hold: one record per parameter, and the operations
// that sort it and attach the file's comment lines to a record.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One catalogued parameter. Tipo: -1 numeric line, 0 text line, 1 table of repeated lines,
// 3 begin or end entry of a block (the end entry's NumValori is the width of every row).
struct DefParametro {
    std::string Nome; // upper case key, unique within a catalog
    int16_t NumValori = 0;
    int16_t Tipo = 0;
    // 0 to 5: comment lines of the file, filled by the loader; 6 (and at times 5): the
    // catalog's own description. Blank slots are empty.
    std::array<std::string, 7> Commento;
    int16_t Collegato = 0;        // index of the linked entry, 0 for none
    int16_t ColonnaCollegata = 0; // value of the linked entry that gives the number of rows

    friend bool operator==(const DefParametro&, const DefParametro&) = default;
};

// Entries 1..N are the catalog and entry i is row i of the parameter grid; entry 0 stays blank.
// A member of this type that is itself named Catalogo is declared as `::Catalogo Catalogo;`.
using Catalogo = std::vector<DefParametro>;

// Sorts entries 1..n into ascending order of Nome by byte value; with collegamenti 1 every
// Collegato keeps naming the record it named before. An n beyond the catalog is taken as its end.
void OrdinaCatalogo(Catalogo& catalogo, int16_t n, int16_t collegamenti);

// After the records at k and k+1 have been exchanged, moves the links that named them: the first
// entry (1..n) whose Collegato is k gets k+1, the first whose Collegato is k+1 gets k.
void AggiornaCollegamenti(int16_t k, Catalogo& catalogo, int16_t n);

// Stores testo in slot conta and counts it; when massimo comments are stored already the oldest
// goes and the others move down one slot. Never writes beyond the seven slots.
void AggiungiCommento(const std::string& testo, DefParametro& voce, int16_t& conta,
                      int16_t massimo);

// Blanks slots 0 to n-1.
void PulisciCommenti(DefParametro& voce, int16_t n);
