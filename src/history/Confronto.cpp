#include "history/Confronto.h"

#include "catalog/Catalogo.h"
#include "common/Text.h"
#include "paramfile/Formato.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace {

using Lines = std::vector<std::string>;
using Indices = std::vector<size_t>;

// Beyond this many cells the block pairing gives up looking for shared lines and pairs the
// remaining lines in order: a pathological block must not take the memory of the machine.
constexpr size_t maxPairingCells = 4'000'000;

bool holds(const std::string& name, const char* part) {
    return upper(name).find(part) != std::string::npos;
}

// Of a block's two entries, which one begins it: the one named ...BEGIN..., else the one whose
// name holds no END (COORDFORI against ENDCOORD).
bool beginsBlock(const Catalogo& catalogo, size_t i) {
    const DefParametro& voce = catalogo[i];
    const auto linked = static_cast<size_t>(voce.Collegato);
    if (voce.Tipo < 3 || linked < 1 || linked >= catalogo.size()) return false;
    const std::string& own = voce.Nome;
    const std::string& other = catalogo[linked].Nome;
    if (holds(own, "BEGIN") != holds(other, "BEGIN")) return holds(own, "BEGIN");
    if (holds(own, "END") != holds(other, "END")) return !holds(own, "END");
    return own < other;
}

std::string endNameOf(const Catalogo& catalogo, size_t i) {
    return catalogo[static_cast<size_t>(catalogo[i].Collegato)].Nome;
}

bool isBlank(const std::string& line) {
    return trimBlanks(line).empty();
}

// Which lines of one file belong to which catalog entry, and the keys of the others.
struct Assignment {
    std::vector<Indices> entries;           // by catalog index
    std::map<std::string, Indices> unknown; // by key
    std::vector<std::string> unknownOrder;  // keys in order of appearance
};

// The catalog entry each line belongs to (isLineOf), 0 for none: a line can belong only to a name
// that is an upper-cased beginning of it, so each line is looked up by its beginnings.
std::vector<size_t> ownersOf(const Lines& lines, const Catalogo& catalogo,
                             const std::string& separator) {
    std::unordered_map<std::string, size_t> byName;
    size_t longest = 0;
    for (size_t i = 1; i < catalogo.size(); ++i) {
        if (catalogo[i].Nome.empty()) continue;
        byName.emplace(upper(catalogo[i].Nome), i);
        longest = std::max(longest, catalogo[i].Nome.size());
    }
    // A name ends where the line ends or at a blank, a tab, an apostrophe or the separator.
    const auto nameMayEnd = [&](std::string_view line, size_t p) {
        return p == line.size() || line[p] == ' ' || line[p] == '\t' || line[p] == '\'' ||
               line.substr(p, separator.size()) == separator;
    };
    std::vector<size_t> owners(lines.size(), 0);
    for (size_t j = 0; j < lines.size(); ++j) {
        const std::string head = upper(std::string_view(lines[j]).substr(0, longest));
        for (size_t p = 1; p <= head.size() && owners[j] == 0; ++p) {
            if (!nameMayEnd(lines[j], p)) continue;
            const auto found = byName.find(head.substr(0, p));
            if (found != byName.end() &&
                isLineOf(lines[j], catalogo[found->second].Nome, separator))
                owners[j] = found->second;
        }
    }
    return owners;
}

// Blocks first, since their lines may be any text, as the table loader takes them (tableLines);
// then every other entry's lines among those left; then the lines no entry takes, by key.
Assignment assign(const Lines& lines, const Catalogo& catalogo, const std::string& separator) {
    Assignment a;
    a.entries.resize(catalogo.size());
    const std::vector<size_t> owners = ownersOf(lines, catalogo, separator);
    std::vector<bool> taken(lines.size(), false);
    std::vector<bool> begins(catalogo.size(), false);
    for (size_t owner : owners) begins[owner] = beginsBlock(catalogo, owner);
    for (size_t i = 1; i < catalogo.size(); ++i) {
        if (!begins[i]) continue;
        for (size_t j :
             tableLines(lines, catalogo[i].Nome, endNameOf(catalogo, i), separator, true))
            if (!taken[j]) {
                taken[j] = true;
                a.entries[i].push_back(j);
            }
    }
    for (size_t j = 0; j < lines.size(); ++j) {
        if (taken[j]) continue;
        if (owners[j] != 0) {
            a.entries[owners[j]].push_back(j);
        } else if (!isBlank(lines[j]) && !isCommentLine(lines[j])) {
            const std::string key = ChiaveRiga(lines[j], separator);
            auto& found = a.unknown[key];
            if (found.empty()) a.unknownOrder.push_back(key);
            found.push_back(j);
        }
    }
    return a;
}

// The values of a line: its fields before the trailing comment, trimmed.
std::vector<std::string> valuesOf(const std::string& line, const std::string& separator) {
    const auto fields = splitFields(splitTrailingComment(line, separator).body, separator);
    std::vector<std::string> values;
    for (size_t f = 1; f < fields.size(); ++f) values.push_back(trimBlanks(fields[f]));
    return values;
}

TipoDifferenza compareLines(const std::string& a, const std::string& b,
                            const std::string& separator) {
    if (a == b) return TipoDifferenza::Uguale;
    return valuesOf(a, separator) == valuesOf(b, separator) ? TipoDifferenza::SoloCommento
                                                            : TipoDifferenza::Cambiato;
}

class Pairing {
public:
    Pairing(const Lines& oldLines, const Lines& newLines, const std::string& separator)
        : old_(oldLines), new_(newLines), separator_(separator) {}

    void both(size_t o, size_t n) {
        rows_.push_back({compareLines(old_[o], new_[n], separator_), old_[o], new_[n], o, n});
    }
    void oldOnly(size_t o) { rows_.push_back({TipoDifferenza::Rimosso, old_[o], {}, o, {}}); }
    void newOnly(size_t n) { rows_.push_back({TipoDifferenza::Aggiunto, {}, new_[n], {}, n}); }

    // Rows k with rows k; what is left over is removed or added.
    void inOrder(const Indices& o, size_t oFrom, size_t oTo, const Indices& n, size_t nFrom,
                 size_t nTo) {
        size_t i = oFrom, k = nFrom;
        for (; i < oTo && k < nTo; ++i, ++k) both(o[i], n[k]);
        for (; i < oTo; ++i) oldOnly(o[i]);
        for (; k < nTo; ++k) newOnly(n[k]);
    }

    // Lines the two share (the longest common sequence) stay paired; the lines between them are
    // paired in order.
    void byContent(const Indices& o, const Indices& n) {
        size_t head = 0;
        while (head < o.size() && head < n.size() && old_[o[head]] == new_[n[head]]) ++head;
        size_t tail = 0;
        while (tail < o.size() - head && tail < n.size() - head &&
               old_[o[o.size() - 1 - tail]] == new_[n[n.size() - 1 - tail]])
            ++tail;
        for (size_t k = 0; k < head; ++k) both(o[k], n[k]);
        const size_t oEnd = o.size() - tail, nEnd = n.size() - tail;
        const size_t rows = oEnd - head, columns = nEnd - head;
        if (rows * columns > maxPairingCells) {
            inOrder(o, head, oEnd, n, head, nEnd);
        } else {
            middle(o, head, oEnd, n, head, nEnd);
        }
        for (size_t k = 0; k < tail; ++k) both(o[oEnd + k], n[nEnd + k]);
    }

    std::vector<RigaConfronto> take() { return std::move(rows_); }

private:
    void middle(const Indices& o, size_t oFrom, size_t oTo, const Indices& n, size_t nFrom,
                size_t nTo) {
        const size_t rows = oTo - oFrom, columns = nTo - nFrom;
        // common[i][k]: length of the longest common sequence of o[oFrom + i..] and n[nFrom + k..].
        std::vector<std::vector<int>> common(rows + 1, std::vector<int>(columns + 1, 0));
        for (size_t i = rows; i-- > 0;)
            for (size_t k = columns; k-- > 0;)
                common[i][k] = old_[o[oFrom + i]] == new_[n[nFrom + k]]
                                   ? common[i + 1][k + 1] + 1
                                   : std::max(common[i + 1][k], common[i][k + 1]);
        size_t i = 0, k = 0, gapO = 0, gapN = 0;
        while (i < rows && k < columns) {
            if (old_[o[oFrom + i]] == new_[n[nFrom + k]]) {
                inOrder(o, oFrom + gapO, oFrom + i, n, nFrom + gapN, nFrom + k);
                both(o[oFrom + i], n[nFrom + k]);
                gapO = ++i;
                gapN = ++k;
            } else if (common[i + 1][k] >= common[i][k + 1]) {
                ++i;
            } else {
                ++k;
            }
        }
        inOrder(o, oFrom + gapO, oTo, n, nFrom + gapN, nTo);
    }

    const Lines& old_;
    const Lines& new_;
    const std::string& separator_;
    std::vector<RigaConfronto> rows_;
};

TipoDifferenza overall(const Differenza& d) {
    if (d.righeVecchie.empty() && !d.righeNuove.empty()) return TipoDifferenza::Aggiunto;
    if (!d.righeVecchie.empty() && d.righeNuove.empty()) return TipoDifferenza::Rimosso;
    TipoDifferenza tipo = TipoDifferenza::Uguale;
    for (const RigaConfronto& r : d.righe) {
        if (r.tipo == TipoDifferenza::Uguale) continue;
        if (r.tipo != TipoDifferenza::SoloCommento) return TipoDifferenza::Cambiato;
        tipo = TipoDifferenza::SoloCommento;
    }
    return tipo;
}

std::string descriptionOf(const DefParametro& voce) {
    const std::string& first = voce.Commento[5];
    const std::string& own = voce.Commento[6];
    if (first.empty() || own.empty()) return first + own;
    return first + "\n" + own;
}

Lines linesAt(const Lines& lines, const Indices& at) {
    Lines picked;
    picked.reserve(at.size());
    for (size_t j : at) picked.push_back(lines[j]);
    return picked;
}

Differenza compare(const Lines& oldLines, const Indices& o, const Lines& newLines, const Indices& n,
                   const std::string& separator, bool pairByContent) {
    Differenza d;
    d.righeVecchie = linesAt(oldLines, o);
    d.righeNuove = linesAt(newLines, n);
    Pairing pairing(oldLines, newLines, separator);
    if (pairByContent)
        pairing.byContent(o, n);
    else
        pairing.inOrder(o, 0, o.size(), n, 0, n.size());
    d.righe = pairing.take();
    d.tipo = overall(d);
    return d;
}

// The catalog of each kind, as the grid shows it: made once, since sorting it is not cheap and
// the history compares many copies.
const Catalogo& catalogOf(FileParametri tipo) {
    static const std::array<Catalogo, 3> catalogs = [] {
        std::array<Catalogo, 3> all;
        for (const FileKindInfo& kind : fileKinds()) {
            Catalogo& catalogo = all[static_cast<size_t>(kind.kind)];
            kind.fillCatalog(catalogo);
            if (kind.sortedCatalog) OrdinaCatalogo(catalogo, kind.entries, 1);
        }
        return all;
    }();
    return catalogs[static_cast<size_t>(tipo)];
}

} // namespace

std::vector<Differenza> confrontaRighe(const Lines& vecchie, const Lines& nuove, FileParametri tipo,
                                       bool conUguali) {
    const Catalogo& catalogo = catalogOf(tipo);
    const std::string separator = fileKind(tipo).separator;
    const Assignment oldA = assign(vecchie, catalogo, separator);
    const Assignment newA = assign(nuove, catalogo, separator);
    std::vector<Differenza> result;
    const auto keep = [&](Differenza d) {
        if (conUguali || d.tipo != TipoDifferenza::Uguale) result.push_back(std::move(d));
    };
    for (size_t i = 1; i < catalogo.size(); ++i) {
        const Indices& o = oldA.entries[i];
        const Indices& n = newA.entries[i];
        if (o.empty() && n.empty()) continue;
        Differenza d = compare(vecchie, o, nuove, n, separator, beginsBlock(catalogo, i));
        d.nome = catalogo[i].Nome;
        d.tipoParametro = catalogo[i].Tipo;
        d.descrizione = descriptionOf(catalogo[i]);
        keep(std::move(d));
    }
    std::vector<std::string> keys = newA.unknownOrder;
    for (const std::string& key : oldA.unknownOrder)
        if (!newA.unknown.count(key)) keys.push_back(key);
    const Indices none;
    for (const std::string& key : keys) {
        const auto o = oldA.unknown.find(key);
        const auto n = newA.unknown.find(key);
        Differenza d = compare(vecchie, o == oldA.unknown.end() ? none : o->second, nuove,
                               n == newA.unknown.end() ? none : n->second, separator, false);
        d.nome = key;
        d.sconosciuto = true;
        keep(std::move(d));
    }
    return result;
}

std::vector<Differenza> confronta(const ParamFile& vecchio, const ParamFile& nuovo,
                                  FileParametri tipo, bool conUguali) {
    return confrontaRighe(vecchio.lines(), nuovo.lines(), tipo, conUguali);
}

int contaDifferenze(const std::vector<Differenza>& differenze) {
    return static_cast<int>(
        std::count_if(differenze.begin(), differenze.end(),
                      [](const Differenza& d) { return d.tipo != TipoDifferenza::Uguale; }));
}

const char* testoDifferenza(TipoDifferenza tipo) {
    switch (tipo) {
    case TipoDifferenza::Uguale:
        return "uguale";
    case TipoDifferenza::Aggiunto:
        return "aggiunto";
    case TipoDifferenza::Rimosso:
        return "rimosso";
    case TipoDifferenza::Cambiato:
        return "cambiato";
    case TipoDifferenza::SoloCommento:
        return "solo commento";
    }
    return "";
}
