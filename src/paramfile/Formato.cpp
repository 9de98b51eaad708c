/*
 * Splits a parameter line into fields at the file's separator and answers what the editors ask of
 * a line: its key, whether it belongs to a name, and where its trailing comment begins.
 * splitFields wraps DividiCampi so that fields count from index 1. TrovaRighe, tableLines and
 * findBlock walk a file's lines with those rules to find a parameter's rows or block. Their
 * templates take owned strings or views into a file's bytes alike, so both give the same answer.
 * CommentRun, fed lines in file order, keeps only the comment lines standing just above the next
 * line.
 */
#include "paramfile/Formato.h"

#include "common/Text.h"

#include <algorithm>

void DividiCampi(std::string& testo, const std::string& separatore, std::vector<std::string>& campi,
                 int16_t& numero) {
    // Entries left from an earlier, longer line are emptied, so a caller reusing campi finds
    // nothing stale past numero.
    for (size_t i = 1; i < campi.size(); ++i) campi[i].clear();
    std::string_view rest = testo;
    // Only plain spaces count as blanks; with right false only the front is cut, which is how the
    // text after each separator is treated.
    const auto trim = [](std::string_view& s, bool right) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (right && !s.empty() && s.back() == ' ') s.remove_suffix(1);
    };
    // The whole line is trimmed once at both ends, so a line of blanks yields no field and numero
    // 0.
    trim(rest, true);
    int count = 0;
    while (!rest.empty()) {
        ++count;
        // Index 0 is kept aside, so field number count sits at index count and the vector needs
        // count + 1 entries.
        if (campi.size() <= static_cast<size_t>(count)) campi.resize(count + 1);
        // With no separator the trimmed line becomes a single field.
        const auto p = separatore.empty() ? std::string_view::npos : rest.find(separatore);
        if (p == std::string_view::npos) {
            campi[count].assign(rest);
            rest = {};
        } else {
            // The field keeps any blanks before the separator; only the text after it is trimmed
            // at its front. Example: "A | B" with "|" gives "A " and "B".
            campi[count].assign(rest.substr(0, p));
            rest.remove_prefix(p + separatore.size());
        }
        trim(rest, false);
    }
    // The count is capped so it fits int16_t.
    numero = static_cast<int16_t>(std::min(count, 32767));
    testo.clear();
}

std::vector<std::string> splitFields(std::string_view line, const std::string& separator) {
    std::string text(line);
    std::vector<std::string> fields(1);
    int16_t n = 0;
    DividiCampi(text, separator, fields, n);
    // Drops the emptied entries past the last field, so fields.size() - 1 is the field count.
    fields.resize(static_cast<size_t>(n) + 1);
    return fields;
}

std::string PulisciValore(std::string_view testo) {
    std::string v = trimBlanks(testo);
    // The cuts follow the trim, so blanks before the mark stay: " 5 'x" gives "5 ".
    if (auto p = v.find('\''); p != std::string::npos) v.resize(p);
    if (auto p = v.find('\t'); p != std::string::npos) v.resize(p);
    return v;
}

std::string ChiaveRiga(std::string_view riga, const std::string& separatore) {
    // With no separator found, substr with npos takes the whole line as the key.
    const auto p = separatore.empty() ? std::string_view::npos : riga.find(separatore);
    return upper(trimBlanks(riga.substr(0, p)));
}

bool startsWithName(std::string_view line, std::string_view name) {
    return startsWithNoCase(line, name);
}

bool startsWithNameExact(std::string_view line, std::string_view name) {
    return line.substr(0, name.size()) == name;
}

bool isLineOf(std::string_view line, std::string_view name, const std::string& separator) {
    // An empty name never matches, since every line would begin with it.
    if (name.empty() || !startsWithName(line, name)) return false;
    // Example: name PINZE on "PINZEUP|1" leaves "UP|1", whose 'U' rejects the line; on "PINZE|3"
    // it leaves "|3", which begins with the separator.
    const std::string_view rest = line.substr(name.size());
    return rest.empty() || rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\'' ||
           (!separator.empty() && rest.substr(0, separator.size()) == separator);
}

bool keyIs(std::string_view line, std::string_view name, const std::string& separator) {
    // ChiaveRiga without making the key: every line of a file passes here on a save.
    std::string_view key =
        line.substr(0, separator.empty() ? std::string_view::npos : line.find(separator));
    while (!key.empty() && key.front() == ' ') key.remove_prefix(1);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    // name is compared as given against the upper-cased key, so only an upper-case name can match.
    // Example: " pinze |1" has key "pinze" and matches PINZE.
    if (key.size() != name.size()) return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (upperChar(key[i]) != name[i]) return false;
    return true;
}

bool isCommentLine(std::string_view line) {
    return !line.empty() && line[0] == '\'';
}

size_t commentMark(std::string_view line, const std::string& separator) {
    const auto p = line.find('\'');
    // An apostrophe wins wherever it stands; "|" counts as a mark only in "=" files, where it is
    // not the separator. Example: "A=1|note" gives 3.
    if (p != std::string_view::npos || separator != "=") return p;
    return line.find('|');
}

LineParts splitTrailingComment(std::string_view line, const std::string& separator) {
    const auto p = commentMark(line, separator);
    if (p == std::string_view::npos) return {std::string(line), std::nullopt};
    // The mark itself belongs to neither part.
    return {std::string(line.substr(0, p)), std::string(line.substr(p + 1))};
}

void CommentRun::feed(const std::string& line) {
    // Any other line, a blank one included, empties the run, so it holds only the comments
    // directly above the next parameter line.
    if (isCommentLine(line))
        lines_.push_back(line);
    else
        lines_.clear();
}

namespace {
bool contiene(const std::string& testo, const char* cosa) {
    return testo.find(cosa) != std::string::npos;
}
} // namespace

namespace {
template <class Line>
PosizioniRighe trovaRighe(const std::vector<Line>& linee, const std::string& nome,
                          const std::string& separatore) {
    PosizioniRighe pos;
    bool inBlocco = false;
    for (size_t i = 0; i < linee.size(); ++i) {
        // Outside a block only lines whose key is nome are looked at; inside one every line is,
        // whatever its key.
        if (!inBlocco && !keyIs(linee[i], nome, separatore)) continue;
        // The block marks are looked for in the first field as written, comment and all.
        const auto campi = splitFields(linee[i], separatore);
        // Index 0 of splitFields is empty, so c is the number of fields; a blank line gives 0 and
        // an empty primo.
        const int c = static_cast<int>(campi.size()) - 1;
        pos.larghezza = std::max(pos.larghezza, c);
        // Upper-cased so that BEGIN and END are found in any case.
        const std::string primo = c >= 1 ? upper(campi[1]) : std::string();
        // A first field holding BEGINSTEP opens nothing and is then checked for END like any
        // other.
        if (contiene(primo, "BEGIN") && !contiene(primo, "BEGINSTEP")) {
            inBlocco = true;
            // A later opening line overwrites apertura, so it keeps the last one.
            pos.apertura = i;
            // Example: "XBEGIN" alone opens the block without being a row; "XBEGIN|1|2" opens it
            // and is a row of three fields.
            if (c == 1) continue;
        } else if (contiene(primo, "END")) {
            inBlocco = false;
            // A closing line is never a row, even a line of nome met outside a block.
            continue;
        }
        pos.righe.push_back(i);
    }
    return pos;
}
} // namespace

PosizioniRighe TrovaRighe(const std::vector<std::string>& linee, const std::string& nome,
                          const std::string& separatore) {
    // Both overloads run the same template, so owned lines and views give the same positions.
    return trovaRighe(linee, nome, separatore);
}
PosizioniRighe TrovaRighe(const std::vector<std::string_view>& linee, const std::string& nome,
                          const std::string& separatore) {
    return trovaRighe(linee, nome, separatore);
}

// Cutting the whole line at its first apostrophe (not only its last field) keeps a comment that
// holds the separator out of the values, so it is not written twice when carried over on save.
std::vector<std::string> CampiDellaRiga(const std::string& riga, const std::string& separatore) {
    // Without an apostrophe find gives npos and substr keeps the whole line.
    const auto campi = splitFields(riga.substr(0, riga.find('\'')), separatore);
    std::vector<std::string> valori;
    // splitFields always returns at least the empty index 0, so size() - 1 does not wrap.
    valori.reserve(campi.size() - 1);
    // Trimming here also removes the blanks DividiCampi leaves before each separator.
    for (size_t i = 1; i < campi.size(); ++i) valori.push_back(trimBlanks(campi[i]));
    return valori;
}

namespace {
template <class Line>
std::vector<size_t> tableLinesIn(const std::vector<Line>& lines, std::string_view name,
                                 std::string_view endName, const std::string& separator,
                                 bool block) {
    std::vector<size_t> found;
    bool inBlock = false;
    for (size_t j = 0; j < lines.size(); ++j) {
        // Outside a block only a line of name (whole-name rule) starts a run; inside one every
        // line is taken.
        if (!inBlock && !isLineOf(lines[j], name, separator)) continue;
        // For a table inBlock stays false, so only lines of name are taken; for a block the run
        // ends with the line beginning with endName, which is itself taken. Example: lines B, x,
        // E, y with block B to E give 0, 1, 2.
        inBlock = block && !startsWithName(lines[j], endName);
        found.push_back(j);
    }
    return found;
}

template <class Line>
Result<BlockExtent> findBlockIn(const std::vector<Line>& lines, std::string_view beginName,
                                std::string_view endName, const std::string& separator) {
    const std::string name(beginName);
    size_t begin = 0;
    while (begin < lines.size() && !isLineOf(lines[begin], beginName, separator)) ++begin;
    if (begin == lines.size())
        return Status::failure(ErrorCode::Missing, "Il blocco " + name + " non c'\xe8 nel file.");
    // The search for the end starts after the begin line, so a begin name that also begins with
    // endName does not close its own block.
    size_t end = begin + 1;
    // The end line only has to begin with the end name.
    while (end < lines.size() && !startsWithName(lines[end], endName)) ++end;
    if (end == lines.size())
        return Status::failure(ErrorCode::Invalid, "Il blocco " + name +
                                                       " non ha la riga di chiusura " +
                                                       std::string(endName) + ".");
    // Only lines after the end line are searched for a second begin line.
    for (size_t j = end + 1; j < lines.size(); ++j)
        if (isLineOf(lines[j], beginName, separator))
            return Status::failure(ErrorCode::Invalid,
                                   "Il blocco " + name + " compare pi\xf9 volte nel file.");
    // Both indices belong to the block.
    return BlockExtent{begin, end};
}
} // namespace

std::vector<size_t> tableLines(const std::vector<std::string>& lines, std::string_view name,
                               std::string_view endName, const std::string& separator, bool block) {
    return tableLinesIn(lines, name, endName, separator, block);
}
std::vector<size_t> tableLines(const std::vector<std::string_view>& lines, std::string_view name,
                               std::string_view endName, const std::string& separator, bool block) {
    return tableLinesIn(lines, name, endName, separator, block);
}

Result<BlockExtent> findBlock(const std::vector<std::string>& lines, std::string_view beginName,
                              std::string_view endName, const std::string& separator) {
    return findBlockIn(lines, beginName, endName, separator);
}
Result<BlockExtent> findBlock(const std::vector<std::string_view>& lines,
                              std::string_view beginName, std::string_view endName,
                              const std::string& separator) {
    return findBlockIn(lines, beginName, endName, separator);
}
