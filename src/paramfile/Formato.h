#pragma once
// The line format shared by machine (.MAC), post-processor (.TXT) and personalisation (.INI)
// parameter files: splitting a line into fields, cleaning a value, recognising a parameter's line,
// trailing comments and the comment lines that describe a parameter.
#include "common/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Splits testo at separatore into campi[1..numero] (campi[0] is left alone; the entries after
// the last field are emptied; campi grows when a line has more fields). testo ends up empty.
void DividiCampi(std::string& testo, const std::string& separatore, std::vector<std::string>& campi,
                 int16_t& numero);
// The fields of a line, from 1; index 0 is empty.
std::vector<std::string> splitFields(std::string_view line, const std::string& separator);

// Trims blanks, cuts at the first apostrophe, then at the first tab.
std::string PulisciValore(std::string_view testo);

// The key of a line for the guided editors: the text before the first separator (the whole
// line without one), trimmed of blanks, upper-cased.
std::string ChiaveRiga(std::string_view riga, const std::string& separatore);

// A line's first characters, upper-cased, equal the (upper-case) name.
bool startsWithName(std::string_view line, std::string_view name);
// A line's first characters equal the name as written.
bool startsWithNameExact(std::string_view line, std::string_view name);
// startsWithName, and the name ends where the line's name ends: the next character is the
// separator, a blank, a tab, an apostrophe, or the end of the line. So PINZE does not take
// the line of PINZEUP, nor 1 the line of 12=... in a personalisation file.
bool isLineOf(std::string_view line, std::string_view name, const std::string& separator);
// The key rule: ChiaveRiga(line) equals the name.
bool keyIs(std::string_view line, std::string_view name, const std::string& separator);

bool isCommentLine(std::string_view line);

// Where a line's trailing comment mark stands: the first apostrophe; with the separator "="
// (personalisation files), when there is none, the first "|". npos when there is no mark.
size_t commentMark(std::string_view line, const std::string& separator);
struct LineParts {
    std::string body;                   // the line before the mark
    std::optional<std::string> comment; // the text after the mark, when there is one
};
LineParts splitTrailingComment(std::string_view line, const std::string& separator);

// The comment lines standing directly above the line read next: feed every line that is not
// the parameter's own line; a line that is not a comment ends the run.
class CommentRun {
public:
    void feed(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// Where the rows of the parameter nome (upper case) stand among the lines of a file: the lines
// whose key is nome, and for a block (first field holding BEGIN, but not BEGINSTEP) every line
// up to the one whose first field holds END. A block's opening line is a row only when it holds
// values besides the name.
struct PosizioniRighe {
    std::vector<size_t> righe;      // line indices, in file order
    std::optional<size_t> apertura; // the last line that opened a block
    int larghezza = 0;              // widest row in fields
};
PosizioniRighe TrovaRighe(const std::vector<std::string>& linee, const std::string& nome,
                          const std::string& separatore);
PosizioniRighe TrovaRighe(const std::vector<std::string_view>& linee, const std::string& nome,
                          const std::string& separatore);

// The values of a row: the line before its trailing comment, split at the separator, trimmed.
std::vector<std::string> CampiDellaRiga(const std::string& riga, const std::string& separatore);

// The lines of a table or block parameter as the table grid takes them, in file order: for a
// table every line of name; for a block every line from a line of name up to and including the
// next line that begins with endName (or the file's last line), again from each later line of
// name. For a well-formed block that is the extent findBlock gives.
std::vector<size_t> tableLines(const std::vector<std::string>& lines, std::string_view name,
                               std::string_view endName, const std::string& separator, bool block);
std::vector<size_t> tableLines(const std::vector<std::string_view>& lines, std::string_view name,
                               std::string_view endName, const std::string& separator, bool block);

// Where a block stands: its begin line and its end line, both included.
struct BlockExtent {
    size_t begin = 0;
    size_t end = 0;
};
// The block from the first line of beginName (whole-name rule) to the first line after it that
// begins with endName. Missing when no line begins the block; Invalid when the end line is
// missing or the block stands twice.
Result<BlockExtent> findBlock(const std::vector<std::string>& lines, std::string_view beginName,
                              std::string_view endName, const std::string& separator);
Result<BlockExtent> findBlock(const std::vector<std::string_view>& lines,
                              std::string_view beginName, std::string_view endName,
                              const std::string& separator);
