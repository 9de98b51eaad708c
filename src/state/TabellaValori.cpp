/*
 * Holds the edited parameter as rows of field texts. Readers get a shared empty text or empty row
 * for any cell or row never stored; writers grow rows and fields until the cell they set exists.
 */
#include "state/TabellaValori.h"

namespace {
const std::string vuoto;
const std::vector<std::string> rigaVuota;
} // namespace

const std::string& TabellaValori::operator()(size_t campo, size_t riga) const {
    const auto& r = this->riga(riga);
    return campo < r.size() ? r[campo] : vuoto;
}

void TabellaValori::imposta(size_t campo, size_t riga, std::string valore) {
    // Setting field 5 of row 3 in an empty table makes rows 0 to 3 and fields 0 to 5 of row 3;
    // every other new cell stays empty.
    if (righe_.size() <= riga) righe_.resize(riga + 1);
    auto& r = righe_[riga];
    if (r.size() <= campo) r.resize(campo + 1);
    r[campo] = std::move(valore);
}

const std::vector<std::string>& TabellaValori::riga(size_t r) const {
    return r < righe_.size() ? righe_[r] : rigaVuota;
}

void TabellaValori::impostaRiga(size_t r, std::vector<std::string> campi) {
    if (righe_.size() <= r) righe_.resize(r + 1);
    righe_[r] = std::move(campi);
}
