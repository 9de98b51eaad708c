#include "history/Ripristino.h"

#include "common/FileSystem.h"
#include "common/Orario.h"
#include "paramfile/NomiCopie.h"
#include "state/FileMessages.h"

#include <algorithm>
#include <optional>

namespace {

// What happens to the current file's lines: each line kept, replaced or dropped, and lines put
// before or after it or at the end.
class Edits {
public:
    explicit Edits(const std::vector<std::string>& lines)
        : lines_(lines), replaced_(lines.size()), dropped_(lines.size(), false),
          before_(lines.size()), after_(lines.size()) {}

    void replace(size_t at, const std::string& line) { replaced_[at] = line; }
    void drop(size_t at) { dropped_[at] = true; }
    void insertAfter(size_t at, const std::string& line) { after_[at].push_back(line); }
    void insertBefore(size_t at, const std::string& line) { before_[at].push_back(line); }
    void append(const std::string& line) { end_.push_back(line); }

    std::vector<std::string> result() const {
        std::vector<std::string> out;
        out.reserve(lines_.size() + end_.size());
        for (size_t j = 0; j < lines_.size(); ++j) {
            out.insert(out.end(), before_[j].begin(), before_[j].end());
            if (!dropped_[j]) out.push_back(replaced_[j].value_or(lines_[j]));
            out.insert(out.end(), after_[j].begin(), after_[j].end());
        }
        out.insert(out.end(), end_.begin(), end_.end());
        return out;
    }

private:
    const std::vector<std::string>& lines_;
    std::vector<std::optional<std::string>> replaced_;
    std::vector<bool> dropped_;
    std::vector<std::vector<std::string>> before_, after_;
    std::vector<std::string> end_;
};

bool chosen(const SceltaRipristino& scelta, size_t row) {
    return scelta.righe.empty() ||
           std::find(scelta.righe.begin(), scelta.righe.end(), row) != scelta.righe.end();
}

// The current line of the nearest row before k (or after it) that the current file has.
std::optional<size_t> anchorBefore(const std::vector<RigaConfronto>& rows, size_t k) {
    for (size_t i = k; i-- > 0;)
        if (rows[i].lineaNuova) return rows[i].lineaNuova;
    return std::nullopt;
}
std::optional<size_t> anchorAfter(const std::vector<RigaConfronto>& rows, size_t k) {
    for (size_t i = k + 1; i < rows.size(); ++i)
        if (rows[i].lineaNuova) return rows[i].lineaNuova;
    return std::nullopt;
}

void takeBack(Edits& edits, const Differenza& d, const SceltaRipristino& scelta) {
    for (size_t k = 0; k < d.righe.size(); ++k) {
        if (!chosen(scelta, k)) continue;
        const RigaConfronto& row = d.righe[k];
        if (row.lineaNuova) {
            if (row.vecchia)
                edits.replace(*row.lineaNuova, *row.vecchia);
            else
                edits.drop(*row.lineaNuova);
        } else if (row.vecchia) {
            if (const auto before = anchorBefore(d.righe, k))
                edits.insertAfter(*before, *row.vecchia);
            else if (const auto after = anchorAfter(d.righe, k))
                edits.insertBefore(*after, *row.vecchia);
            else
                edits.append(*row.vecchia);
        }
    }
}

Status unlessChanged(const ParamFile& attuale) {
    if (!attuale.fingerprint()) return Status::success();
    const auto adesso = files::fingerprint(attuale.path());
    if (adesso && *adesso == *attuale.fingerprint()) return Status::success();
    return modificatoDaAltri(attuale.path());
}

// A timed copy of the file as attuale read it, then the lines in its place (written in the line
// ends of `come`, a document over the same file).
Result<files::Fingerprint> save(const ParamFile& attuale, const ParamFile& come,
                                const std::vector<std::string>& lines, Dialoghi& dialoghi) {
    if (Status invariato = unlessChanged(attuale); !invariato) return invariato;
    // A file that is not there has nothing to keep.
    if (attuale.fingerprint()) {
        const std::string copia = copiaGuidata(attuale.path(), oraLocale());
        if (Status tenuta = attuale.writeBackup(copia); !tenuta) return tenuta;
    }
    return sostituisciConAvviso(come, lines, dialoghi);
}

} // namespace

std::vector<std::string> applicaRipristino(const std::vector<std::string>& attuali,
                                           const std::vector<Differenza>& differenze,
                                           const std::vector<SceltaRipristino>& scelte) {
    Edits edits(attuali);
    for (const SceltaRipristino& scelta : scelte) {
        const auto d = std::find_if(differenze.begin(), differenze.end(), [&](const Differenza& x) {
            return x.nome == scelta.nome && x.sconosciuto == scelta.sconosciuto;
        });
        if (d != differenze.end()) takeBack(edits, *d, scelta);
    }
    return edits.result();
}

Result<files::Fingerprint> RipristinaParametri(const ParamFile& copia, const ParamFile& attuale,
                                               FileParametri tipo,
                                               const std::vector<SceltaRipristino>& scelte,
                                               Dialoghi& dialoghi) {
    const auto differenze = confronta(copia, attuale, tipo, true);
    return save(attuale, attuale, applicaRipristino(attuale.lines(), differenze, scelte), dialoghi);
}

Result<files::Fingerprint> RipristinaTutto(const ParamFile& copia, const ParamFile& attuale,
                                           Dialoghi& dialoghi) {
    // The copy's lines with its own line ends and mark, under the current file's name and with
    // what that file was when read.
    const ParamFile comeCopia = ParamFile::fromBytes(attuale.path(), copia.bytes(),
                                                     attuale.separator(), attuale.fingerprint());
    return save(attuale, comeCopia, comeCopia.lines(), dialoghi);
}
