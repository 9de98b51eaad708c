#include "grid/Caricamento.h"

#include "common/FileSystem.h"
#include "common/Text.h"
#include "grid/Griglie.h"
#include "paramfile/Formato.h"
#include "state/FileMessages.h"
#include "state/StatoApplicazione.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

constexpr int16_t commentSlots = 6;

// Where the comment lines of a file stand: the first one, and for each line the start of the run
// of comment lines directly above it.
class CommentLayout {
public:
    template <class Line>
    explicit CommentLayout(const std::vector<Line>& lines) : runStart_(lines.size() + 1) {
        for (size_t k = 0; k < lines.size(); ++k) {
            if (isCommentLine(lines[k]) && firstComment_ == npos) firstComment_ = k;
            runStart_[k + 1] = isCommentLine(lines[k]) ? runStart_[k] : k + 1;
        }
    }
    // The run of comment lines directly above line j: [start, j).
    size_t runStart(size_t j) const { return runStart_[j]; }
    // Scanning the file from the top for line j blanks the description slots first when a run of
    // comment lines ended before the run directly above j.
    bool clearsBefore(size_t j) const { return firstComment_ < runStart(j); }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t firstComment_ = npos;
    std::vector<size_t> runStart_;
};

// The description that scanning the file from the top for line j leaves in the entry: the
// comment lines directly above j (the last six at most), slots blanked first as the scan does.
// Returns the count of texts stored, for the trailing comments that follow.
template <class Line>
int16_t collectDescription(const std::vector<Line>& lines, const CommentLayout& layout, size_t j,
                           DefParametro& voce) {
    int16_t conta = 0;
    if (layout.clearsBefore(j)) PulisciCommenti(voce, commentSlots);
    const size_t start = std::max(layout.runStart(j), j >= commentSlots ? j - commentSlots : 0);
    for (size_t k = start; k < j; ++k)
        AggiungiCommento(std::string(lines[k]), voce, conta, commentSlots);
    return conta;
}

// The fields of a parameter line, from 1: its trailing comment goes to the description, the
// rest is upper-cased and split.
std::vector<std::string> readFields(std::string_view line, const std::string& separatore,
                                    DefParametro& voce, int16_t& conta) {
    LineParts parts = splitTrailingComment(line, separatore);
    if (parts.comment) AggiungiCommento(*parts.comment, voce, conta, commentSlots);
    return splitFields(upper(parts.body), separatore);
}

bool isBoundary(std::string_view rest, const std::string& separatore) {
    return rest.empty() || rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\'' ||
           (!separatore.empty() && rest.substr(0, separatore.size()) == separatore);
}

// Names looked up by the views of a line's head, without making a string of each.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
using NameIndex = std::unordered_map<std::string, std::vector<int>, NameHash, std::equal_to<>>;

// The first line of the file that belongs to each entry 1..voci (lines.size() when none does),
// found in one pass: a line can belong only to the names that are its upper-cased prefixes
// ending at a boundary.
template <class Line>
std::vector<size_t> firstLines(const std::vector<Line>& lines, const Catalogo& catalogo, int voci,
                               const std::string& separatore) {
    std::vector<size_t> first(static_cast<size_t>(voci) + 1, lines.size());
    NameIndex byName(static_cast<size_t>(voci) * 2);
    // For each upper-case first character, the lengths of the names that begin with it (one bit
    // per length, the last for every longer one): most lines are passed over without a look-up.
    std::array<std::uint64_t, 256> lengths{};
    const auto bit = [](size_t length) { return std::uint64_t{1} << std::min<size_t>(length, 63); };
    size_t longest = 0;
    for (int i = 1; i <= voci; ++i) {
        const std::string& nome = catalogo[static_cast<size_t>(i)].Nome;
        if (nome.empty()) continue;
        std::string key = upper(nome);
        lengths[static_cast<unsigned char>(key[0])] |= bit(key.size());
        byName[std::move(key)].push_back(i);
        longest = std::max(longest, nome.size());
    }
    size_t missing = byName.size();
    std::string head;
    for (size_t j = 0; j < lines.size() && missing > 0; ++j) {
        const std::string_view line = lines[j];
        if (line.empty()) continue;
        const std::uint64_t candidates = lengths[static_cast<unsigned char>(upperChar(line[0]))];
        if (candidates == 0) continue;
        // The head is upper-cased only as far as a look-up needs it.
        head.clear();
        const size_t last = std::min(longest, line.size());
        for (size_t p = 1; p <= last; ++p) {
            if (!(candidates & bit(p)) || !isBoundary(line.substr(p), separatore)) continue;
            while (head.size() < p) head.push_back(upperChar(line[head.size()]));
            auto found = byName.find(std::string_view(head));
            if (found == byName.end()) continue;
            for (int i : found->second) first[static_cast<size_t>(i)] = j;
            byName.erase(found);
            --missing;
        }
    }
    return first;
}

template <class Line>
void loadRows(StatoApplicazione& stato, Griglie& griglie, const std::vector<Line>& righe, int voci,
              const std::string& separatore) {
    Catalogo& catalogo = stato.Catalogo;
    voci = std::clamp(voci, 0, static_cast<int>(catalogo.size()) - 1);
    const CommentLayout layout(righe);
    const std::vector<size_t> first = firstLines(righe, catalogo, voci, separatore);
    Griglia::Batch batch(griglie.GrigliaParametri);
    for (int i = 1; i <= voci; ++i) {
        DefParametro& voce = catalogo[static_cast<size_t>(i)];
        griglie.ScriviCella(i, 0, voce.Nome, false);
        const size_t j = first[static_cast<size_t>(i)];
        // The row tells whether the file holds the entry, and where.
        griglie.GrigliaParametri.setOrigin(i, j == righe.size() ? 0 : static_cast<int>(j) + 1);
        // An entry the file lacks takes no description from it.
        if (j == righe.size()) continue;
        int16_t conta = collectDescription(righe, layout, j, voce);
        const auto fields = readFields(righe[j], separatore, voce, conta);
        for (size_t f = 2; f < fields.size(); ++f)
            griglie.ScriviCella(i, static_cast<int>(f - 1), fields[f], false);
    }
}

} // namespace

void caricaRighe(StatoApplicazione& stato, Griglie& griglie, const std::vector<std::string>& righe,
                 int voci, const std::string& separatore) {
    loadRows(stato, griglie, righe, voci, separatore);
}

bool CaricaFile(StatoApplicazione& stato, Griglie& griglie, const std::string& file, int voci,
                const std::string& separatore, Dialoghi& dialoghi) {
    const auto letto = leggiPerFinestra(files::inFolder(stato.PercorsoBase, file),
                                        stato.PercorsoBase, dialoghi, separatore);
    if (!letto) return false;
    griglie.letto(false, letto->path(), *letto->fingerprint());
    // Views of the lines: a large file is loaded without a string made of every line.
    loadRows(stato, griglie, letto->lineViews(), voci, separatore);
    return true;
}

namespace {

template <class Line>
void loadTableRows(StatoApplicazione& stato, Griglie& griglie, const std::vector<Line>& righe,
                   int indice, const std::string& separatore) {
    Catalogo& catalogo = stato.Catalogo;
    if (indice < 1 || static_cast<size_t>(indice) >= catalogo.size()) return;
    DefParametro& voce = catalogo[static_cast<size_t>(indice)];
    const size_t collegato = static_cast<size_t>(voce.Collegato);
    const std::string fine = collegato < catalogo.size() ? catalogo[collegato].Nome : std::string();
    Griglia::Batch batch(griglie.GrigliaTabella);
    griglie.origineInizio = griglie.origineFine = 0;
    const bool blocco = voce.Tipo >= 3;

    const std::vector<size_t> linee = tableLines(righe, voce.Nome, fine, separatore, blocco);
    if (linee.empty()) {
        griglie.ScriviCella(1, 0, voce.Nome, true);
        return;
    }
    int16_t conta = collectDescription(righe, CommentLayout(righe), linee.front(), voce);
    int riga = 0;
    for (size_t j : linee) {
        const std::string_view line = righe[j];
        // The end line of a block only has to begin with the end entry's name.
        const bool endLine = startsWithName(line, fine);
        ++riga;
        if (blocco && riga == 1) griglie.origineInizio = riga;
        if (blocco && endLine && griglie.origineFine == 0) griglie.origineFine = riga;
        // Row k is the k-th line of the parameter; the row keeps that number when rows move.
        // Setting it also gives a line without fields (empty, or a comment in a block) its row.
        griglie.GrigliaTabella.setOrigin(riga, riga);
        const auto fields = readFields(line, separatore, voce, conta);
        for (size_t f = 1; f < fields.size(); ++f)
            griglie.ScriviCella(riga, static_cast<int>(f - 1), fields[f], true);
    }
}

} // namespace

void caricaRigheTabella(StatoApplicazione& stato, Griglie& griglie,
                        const std::vector<std::string>& righe, int indice,
                        const std::string& separatore) {
    loadTableRows(stato, griglie, righe, indice, separatore);
}

bool CaricaTabella(StatoApplicazione& stato, Griglie& griglie, const std::string& file, int indice,
                   const std::string& separatore, Dialoghi& dialoghi) {
    const auto letto = leggiPerFinestra(files::inFolder(stato.PercorsoBase, file),
                                        stato.PercorsoBase, dialoghi, separatore);
    if (!letto) return false;
    griglie.letto(true, letto->path(), *letto->fingerprint());
    loadTableRows(stato, griglie, letto->lineViews(), indice, separatore);
    return true;
}
