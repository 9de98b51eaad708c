// The turret table on arbitrary machine files: read TORRETTA-UT and its station lines, then build
// each row of stations back as the editor writes an untouched one. The lines handed to the
// write-back are the header and exactly the lines it declares; every station shows the text the
// file held (its parts joined again with ":"); a row rebuilt from the texts read reads back the
// same stations.
#include "FuzzSupport.h"

#include "common/Text.h"
#include "machine/Torretta.h"
#include "paramfile/Formato.h"
#include "state/TabellaValori.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using fuzz::check;

// The stations of a station line as the file holds them: the fields before a trailing comment.
std::vector<std::string> stationTexts(const std::string& line) {
    const auto fields = splitFields(line.substr(0, line.find('\'')), "|");
    std::vector<std::string> texts;
    for (size_t f = 1; f < fields.size(); ++f) texts.push_back(trimBlanks(fields[f]));
    return texts;
}

std::string joined(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i ? "|" : "") + fields[i];
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    const std::vector<std::string> lines = fuzz::readText(bytes).lines;

    TabellaValori tabella;
    const auto read = LeggiTorretta(lines, torretta::Nome, tabella, "MAC\\T.MAC");
    if (!read) {
        check(read.error().find("MAC\\T.MAC") != std::string::npos, "a refusal names the file",
              read.error());
        return 0;
    }
    size_t header = 0;
    while (header < lines.size() && ChiaveRiga(lines[header], "|") != torretta::Nome) ++header;
    if (header == lines.size()) {
        check(read->righe == 0, "no header, no rows");
        return 0;
    }
    const int rows = read->righe;
    check(rows >= 0 && rows <= torretta::MaxFile, "at most five rows of stations",
          std::to_string(rows));
    check(read->linee &&
              *read->linee == std::vector<std::string>(
                                  lines.begin() + static_cast<std::ptrdiff_t>(header),
                                  lines.begin() + static_cast<std::ptrdiff_t>(header + 1 + rows)),
          "the write-back replaces the header and the lines it declares",
          [&] { return fuzz::show(read->linee.value_or(std::vector<std::string>{})); });

    for (int i = 0; i < rows; ++i) {
        const std::vector<std::string> texts =
            stationTexts(lines[header + 1 + static_cast<size_t>(i)]);
        check(texts.size() <= torretta::StazioniPerFila, "a longer row is refused");
        std::vector<std::string> shown;
        for (int j = 0; j < torretta::StazioniPerFila; ++j) {
            const size_t row = torretta::rigaStazione(torretta::StazioniPerFila * i + j);
            const std::string expected = static_cast<size_t>(j) < texts.size() ? texts[j] : "";
            shown.push_back(TestoLetto(tabella.riga(row)));
            check(shown.back() == expected, "a station shows the text the file held", [&] {
                return fuzz::show({shown.back(), expected});
            });
        }
        // An untouched row is written back from the texts read: read again, the same stations.
        const std::string rebuilt = joined(CampiFila(shown));
        std::vector<std::string> again = stationTexts(rebuilt);
        again.resize(torretta::StazioniPerFila);
        check(again == shown, "a row rebuilt from what was read reads back the same",
              [&] { return fuzz::show({rebuilt}); });
    }
    return 0;
}
