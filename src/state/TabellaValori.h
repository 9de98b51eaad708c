#pragma once
// The rows of the parameter being edited, each a list of field texts. Rows and fields grow as
// needed, so a parameter with long lines or many rows is held whole. A row keeps every field
// the file gave it, also those beyond what the editor shows.
#include <cstddef>
#include <string>
#include <vector>

class TabellaValori {
public:
    // Field campo of row riga; an empty text where the table holds nothing.
    const std::string& operator()(size_t campo, size_t riga) const;
    void imposta(size_t campo, size_t riga, std::string valore);

    // The fields of a row as held (empty for a row never filled).
    const std::vector<std::string>& riga(size_t r) const;
    void impostaRiga(size_t r, std::vector<std::string> campi);
    // Number of fields row r holds.
    size_t campi(size_t r) const { return riga(r).size(); }
    // Number of rows holding anything, or set explicitly.
    size_t righe() const { return righe_.size(); }

    // Blanks every cell.
    void PulisciTabella() { righe_.clear(); }

private:
    std::vector<std::vector<std::string>> righe_;
};
