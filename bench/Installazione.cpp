/*
 * Generates synthetic installations and parameter files for the benchmarks from the parameter
 * catalogs, writing each catalog entry in order with values derived from a seed.
 * postProcessorLines sizes one big block so the file reaches a requested line count, and
 * makeInstallation writes a root record file and INI, one post-processor file and one
 * personalisation file per post-processor, and a MAC folder of machine files spread over them.
 * Every file is written whole, with CRLF line endings. scratchFolder hands out emptied per-process
 * folders and removes all of them when the process exits.
 */
#include "Installazione.h"

#include "catalog/ListeParametri.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <unistd.h>

namespace bench {

namespace {

namespace stdfs = std::filesystem;

// Type 3 entries are block markers; one counts as a begin if its name contains BEGIN or lacks END,
// so "TOPFILEBEGIN" begins a block and "TOPFILEEND" does not.
bool isBlockBegin(const DefParametro& voce) {
    return voce.Tipo == 3 && (voce.Nome.find("BEGIN") != std::string::npos ||
                              voce.Nome.find("END") == std::string::npos);
}

// Each value is preceded by the separator and taken from (seed·7 + v·13) % 1000, so values(2, 1,
// "|") gives "|7|20".
std::string values(int count, int seed, const std::string& separator) {
    std::string text;
    for (int v = 0; v < count; ++v) text += separator + std::to_string((seed * 7 + v * 13) % 1000);
    return text;
}

// The lines of one catalog entry: a value line, a few table rows, or a block with rowsOf rows.
void entryLines(const Catalogo& catalogo, const DefParametro& voce, int seed, size_t blockRows,
                const std::string& separator, std::vector<std::string>& out) {
    // A block is written whole from its begin entry: the name with its row count, the rows, then
    // the name of the linked end entry; each row carries one value less than the end entry's
    // NumValori, always separated by bars, and ends in the separator.
    if (voce.Tipo == 3) {
        if (!isBlockBegin(voce)) return; // written with its begin entry
        const DefParametro& fine = catalogo[static_cast<size_t>(voce.Collegato)];
        out.push_back(voce.Nome + separator + std::to_string(blockRows));
        for (size_t r = 0; r < blockRows; ++r)
            out.push_back("G01 X" + std::to_string(r % 2500) + " Y" + std::to_string(r % 1250) +
                          " F" + std::to_string(1000 + r % 7) +
                          values(std::max<int>(fine.NumValori - 1, 0), static_cast<int>(r), "|") +
                          separator);
        out.push_back(fine.Nome);
        return;
    }
    // Type 0 entries take a single text value.
    if (voce.Tipo == 0) {
        out.push_back(voce.Nome + separator + "TESTO" + std::to_string(seed));
        return;
    }
    // Type 1 entries get three rows, other types one, each with at least one value; every fifth
    // value of seed + r adds a trailing comment.
    const int rows = voce.Tipo == 1 ? 3 : 1;
    for (int r = 0; r < rows; ++r) {
        std::string line =
            voce.Nome + values(std::max<int>(voce.NumValori, 1), seed + r, separator);
        if ((seed + r) % 5 == 0) line += " 'nota " + std::to_string(seed);
        out.push_back(std::move(line));
    }
}

// Every entry of the catalog, in its own order, with a comment line above every fourth one.
std::vector<std::string> catalogLines(const Catalogo& catalogo, int seed, size_t blockRows,
                                      const std::string& separator,
                                      const std::string& bigBlock = {}, size_t bigRows = 0) {
    std::vector<std::string> out;
    out.push_back("' File di prova generato per le misure");
    // Entry 0 is skipped; a comment line goes above every fourth entry and a blank line every
    // ninth, and seed + i gives each entry its own values.
    for (size_t i = 1; i < catalogo.size(); ++i) {
        const DefParametro& voce = catalogo[i];
        if (i % 4 == 0) out.push_back("' " + voce.Nome + ": descrizione del parametro");
        if (i % 9 == 0) out.push_back("");
        entryLines(catalogo, voce, seed + static_cast<int>(i),
                   voce.Nome == bigBlock ? bigRows : blockRows, separator, out);
    }
    return out;
}

} // namespace

std::vector<std::string> postProcessorLines(size_t lines, size_t blockRows) {
    Catalogo catalogo;
    ListaParametriTxt(catalogo);
    // Both calls use the same seed, separator and small-block size, so the two results differ only
    // in the big block's row count.
    const size_t fixed = catalogLines(catalogo, 1, 2, "|", "TOPFILEBEGIN", 0).size();
    // With F fixed lines, asking for 10000 lines gives the block 10000 − F rows; if F is already
    // 10000 or more, the block is empty and the file is longer than asked. A nonzero blockRows
    // ignores lines.
    if (blockRows == 0) blockRows = lines > fixed ? lines - fixed : 0;
    return catalogLines(catalogo, 1, 2, "|", "TOPFILEBEGIN", blockRows);
}

std::vector<std::string> machineLines(const std::string& txt, const std::string& program,
                                      int seed) {
    Catalogo catalogo;
    ListaParametriMac(catalogo);
    std::vector<std::string> out = catalogLines(catalogo, seed, 3, "|");
    for (std::string& line : out) {
        // starts_with keeps the two rewrites apart: a "TXTPOST-PROCESSOR|" line does not start
        // with "POST-PROCESSOR|".
        if (line.starts_with("TXTPOST-PROCESSOR|")) line = "TXTPOST-PROCESSOR|" + txt;
        if (line.starts_with("POST-PROCESSOR|")) line = "POST-PROCESSOR|" + program;
    }
    return out;
}

std::vector<std::string> personalisationLines(int seed) {
    Catalogo catalogo;
    ListaParametriIni(catalogo);
    // Personalisation files use "=" between name and values and are given no block rows.
    return catalogLines(catalogo, seed, 0, "=");
}

void writeLines(const stdfs::path& path, const std::vector<std::string>& lines) {
    std::string bytes;
    // Every line, the last one included, ends in CRLF; binary mode keeps the stream from
    // translating the line endings.
    for (const std::string& line : lines) bytes += line + "\r\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Failure is checked once, after the single write, and reported by throwing with the path.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

namespace {

void writeCnf(const stdfs::path& path) {
    // 340 records of 85 bytes, each 80 bytes of space-padded text and 5 NUL bytes, 28900 bytes in
    // all; only records 1 and 15 hold text.
    constexpr size_t recordText = 80, recordSize = 85, records = 340;
    std::string bytes;
    for (size_t n = 1; n <= records; ++n) {
        std::string text = n == 15 ? "ITA" : n == 1 ? "TARVO" : "";
        text.resize(recordText, ' ');
        bytes += text + std::string(recordSize - recordText, '\0');
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

Installazione makeInstallation(const stdfs::path& folder, int machines, int postProcessors) {
    // parameterFiles holds paths relative to folder, in the order root INI, then each
    // post-processor's TXT and INI, then the machines.
    Installazione inst{folder, {}};
    stdfs::create_directories(folder / "MAC");
    writeCnf(folder / "ORBA-GEN.CNF");
    writeLines(folder / "ORBA-VANTOR.INI",
               {"[VERSIONI]", "ORBA-Vantor=8.16", "", "[CONFIGURA]", "APPLICATION="});
    inst.parameterFiles.push_back("ORBA-VANTOR.INI");
    Catalogo txtCatalog;
    ListaParametriTxt(txtCatalog);
    for (int p = 0; p < postProcessors; ++p) {
        const std::string name = "PP" + std::to_string(p);
        auto txt = catalogLines(txtCatalog, p, 2, "|");
        for (std::string& line : txt)
            if (line.starts_with("CUSTOMPAR|")) line = "CUSTOMPAR|" + name + "_CLIENTE.INI";
        writeLines(folder / (name + ".TXT"), txt);
        writeLines(folder / (name + "_CLIENTE.INI"), personalisationLines(p));
        inst.parameterFiles.push_back(name + ".TXT");
        inst.parameterFiles.push_back(name + "_CLIENTE.INI");
    }
    for (int m = 0; m < machines; ++m) {
        // Machine m uses post-processor m % postProcessors, and its name is zero-padded to five
        // digits, so with 60 post-processors M00042.MAC uses post-processor 42 and M00060.MAC uses
        // 0.
        const int p = m % postProcessors;
        char name[32];
        std::snprintf(name, sizeof name, "M%05d.MAC", m);
        writeLines(folder / "MAC" / name,
                   machineLines("PP" + std::to_string(p), "PPR" + std::to_string(p), m));
        inst.parameterFiles.push_back(stdfs::path("MAC") / name);
    }
    return inst;
}

namespace {
// A function-local static is built on first use, so it exists whenever scratchFolder is first
// called.
std::vector<stdfs::path>& scratchFolders() {
    static std::vector<stdfs::path> folders;
    return folders;
}
// The error_code overload keeps a failed removal at exit from throwing; a folder listed twice is
// simply gone the second time.
void removeScratch() {
    for (const auto& f : scratchFolders()) {
        std::error_code ec;
        stdfs::remove_all(f, ec);
    }
}
} // namespace

stdfs::path scratchFolder(const std::string& name) {
    static std::once_flag registered;
    // call_once registers the exit cleanup a single time per process, however many folders are
    // made.
    std::call_once(registered, [] { std::atexit(removeScratch); });
    // Beside the sources of the runs, on the disk the program would use, not in a RAM disk.
    const stdfs::path folder =
        stdfs::temp_directory_path() / ("vantor-bench-" + std::to_string(::getpid()) + "-" + name);
    // A folder with the same name is emptied first, so a second call for the same name gives a
    // fresh folder and discards what the earlier caller put there.
    stdfs::remove_all(folder);
    stdfs::create_directories(folder);
    scratchFolders().push_back(folder);
    return folder;
}

} // namespace bench
