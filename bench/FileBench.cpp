// Opening and saving post-processor files of 1k, 10k and 100k lines, and one row of a
// 100 000-row block, each against what the disk and the data ask at the least.
#include "Installazione.h"
#include "Lavori.h"

#include "grid/Apertura.h"
#include "grid/Griglie.h"
#include "grid/Salvataggio.h"
#include "machine/LetturaRighe.h"
#include "machine/Riscrittura.h"
#include "state/StatoApplicazione.h"

#include <fcntl.h>
#include <map>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

namespace {

namespace stdfs = std::filesystem;

const char* const fileName = "GRANDE.TXT";
constexpr size_t blockRows = 100000;

// Counts of 1000 or more are shown in whole thousands by integer division, so 100000 gives "100k
// lines"; smaller counts are shown as the bare number.
std::string sizeLabel(size_t lines) {
    return lines >= 1000 ? std::to_string(lines / 1000) + "k lines" : std::to_string(lines);
}

// One folder per benchmark, holding the file: the backups a save leaves stay apart.
stdfs::path folderWith(const std::string& name, const std::vector<std::string>& lines) {
    // scratchFolder empties the folder before the file is written, so each benchmark starts from
    // the file alone.
    const stdfs::path folder = scratchFolder(name);
    writeLines(folder / fileName, lines);
    return folder;
}

// Each line count is generated once and cached; an entry that comes back empty counts as not made
// yet and is generated again on the next call.
const std::vector<std::string>& linesOf(size_t lines) {
    static std::map<size_t, std::vector<std::string>> made;
    auto& l = made[lines];
    if (l.empty()) l = postProcessorLines(lines);
    return l;
}
// A lines argument of 0 asks for no total, so the file is the fixed catalog lines plus a block of
// exactly 100000 rows.
const std::vector<std::string>& blockLines() {
    static const std::vector<std::string> lines = postProcessorLines(0, blockRows);
    return lines;
}

// stato is declared before griglie, which is built on it; entry gives the catalog index of a name,
// or 0 when none matches, and this file calls it only after ApriPostProcessor.
struct Advanced {
    StatoApplicazione stato;
    Griglie griglie{stato};
    SilentDialogs dialoghi;
    explicit Advanced(const stdfs::path& folder) { stato.PercorsoBase = folder.string() + "/"; }
    int16_t entry(const std::string& name) const {
        for (size_t i = 1; i < stato.Catalogo.size(); ++i)
            if (stato.Catalogo[i].Nome == name) return static_cast<int16_t>(i);
        return 0;
    }
};

// The parameter the saves change: a one-value entry that stands after the big block, so that
// every line before it is passed.
const char* const edited = "XHOME";

// Each iteration opens the same unchanged file; a failed load ends the benchmark.
void openGrid(benchmark::State& state, size_t lines) {
    Advanced a(folderWith("open-" + std::to_string(lines), linesOf(lines)));
    for (auto _ : state) {
        const Apertura esito = ApriPostProcessor(a.stato, a.griglie, fileName, a.dialoghi);
        if (!esito.caricato) {
            state.SkipWithError("not loaded");
            break;
        }
    }
    failOnMessages(state, a.dialoghi);
}

void saveGrid(benchmark::State& state, size_t lines) {
    Advanced a(folderWith("save-grid-" + std::to_string(lines), linesOf(lines)));
    // The file is opened and the edit made once, untimed, so every iteration saves the same edit
    // and writes the same file.
    ApriPostProcessor(a.stato, a.griglie, fileName, a.dialoghi);
    // The catalog index of XHOME is used as its row in the parameter grid.
    const int row = a.entry(edited);
    Griglia& grid = a.griglie.GrigliaParametri;
    grid.setText(row, 1, "7");
    grid.setBold(row, 0, true);
    for (auto _ : state)
        if (!SalvaFile(a.stato, a.griglie, fileName, "|", false, a.dialoghi)) {
            state.SkipWithError("not saved");
            break;
        }
    failOnMessages(state, a.dialoghi);
}

void saveGuided(benchmark::State& state, size_t lines) {
    const stdfs::path folder = folderWith("save-guided-" + std::to_string(lines), linesOf(lines));
    const std::string file = (folder / fileName).string();
    SilentDialogs dialoghi;
    TabellaValori tabella;
    ParametroCorrente parametro;
    parametro.Nome = edited;
    parametro.TipoEditor = tipo_editor::Lista;
    for (auto _ : state) {
        // What the button does before its editor opens: read the parameter's rows. The backup
        // copies the saves leave, one a second, go.
        state.PauseTiming();
        // Everything in the folder except the file itself is deleted.
        for (const auto& e : stdfs::directory_iterator(folder))
            if (e.path().filename() != fileName) stdfs::remove(e.path());
        const RigheTrovate lette =
            LeggiRighe(file, edited, tabella, folder.string() + "/", dialoghi);
        parametro.NumCampi = lette.larghezza;
        parametro.Righe = parametro.RigheLette = lette.righe;
        parametro.LineeLette = lette.linee;
        tabella.imposta(1, 0, "7");
        state.ResumeTiming();
        if (!RiscriviParametro(file, "|", parametro, tabella, dialoghi)) {
            // The first message the dialogs received, if any, becomes the error text.
            state.SkipWithError(dialoghi.spoken.empty() ? "not saved" : dialoghi.spoken[0].c_str());
            break;
        }
    }
    failOnMessages(state, dialoghi);
}

void openTable(benchmark::State& state) {
    Advanced a(folderWith("open-table", blockLines()));
    ApriPostProcessor(a.stato, a.griglie, fileName, a.dialoghi);
    // The block opened is the one that begins at the TOPFILEBEGIN entry.
    const int16_t begin = a.entry("TOPFILEBEGIN");
    for (auto _ : state)
        if (!ApriTabella(a.stato, a.griglie, fileName, begin, a.dialoghi)) {
            state.SkipWithError("not opened");
            break;
        }
    state.counters["rows"] = a.griglie.GrigliaTabella.rowCount() - 1;
    failOnMessages(state, a.dialoghi);
}

void saveBlockRow(benchmark::State& state) {
    Advanced a(folderWith("save-block", blockLines()));
    ApriPostProcessor(a.stato, a.griglie, fileName, a.dialoghi);
    ApriTabella(a.stato, a.griglie, fileName, a.entry("TOPFILEBEGIN"), a.dialoghi);
    Griglia& grid = a.griglie.GrigliaTabella;
    // The edited row is the one halfway down the block's grid.
    const int row = grid.rowCount() / 2;
    grid.setText(row, 0, "G00 X0 Y0");
    grid.setBold(row, 0, true);
    for (auto _ : state)
        if (!SalvaFile(a.stato, a.griglie, fileName, "|", true, a.dialoghi)) {
            state.SkipWithError("not saved");
            break;
        }
    failOnMessages(state, a.dialoghi);
}

// Floors.

std::string readWhole(const std::string& path) {
    // The size comes from fstat, and read runs in a loop because it may return fewer bytes than
    // asked; the loop stops at end of file or on an error.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    for (ssize_t n;
         done < bytes.size() && (n = ::read(fd, bytes.data() + done, bytes.size() - done)) > 0;)
        done += static_cast<size_t>(n);
    ::close(fd);
    return bytes;
}

// One read of the file, its lines as strings and the fields of every line found.
void readSplit(benchmark::State& state, const std::vector<std::string>& lines,
               const std::string& name) {
    const stdfs::path folder = folderWith(name, lines);
    const std::string path = (folder / fileName).string();
    for (auto _ : state) {
        const std::string bytes = readWhole(path);
        std::vector<std::string> split;
        size_t fields = 0;
        // Lines end at each newline and lose one trailing carriage return; a last line without a
        // newline runs to the end, and a file ending in a newline adds no empty line.
        // "A|1|2\r\nB\r\n" gives "A|1|2" and "B" with 2 fields counted.
        for (size_t start = 0; start < bytes.size();) {
            size_t end = bytes.find('\n', start);
            if (end == std::string::npos) end = bytes.size();
            std::string_view line(bytes.data() + start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Each bar found counts as one field; ++p resumes the search just past it.
            for (size_t p = 0; (p = line.find('|', p)) != std::string_view::npos; ++p) ++fields;
            split.emplace_back(line);
            start = end + 1;
        }
        // Both the count and the vector are passed to DoNotOptimize so the compiler cannot drop
        // the splitting.
        benchmark::DoNotOptimize(fields);
        benchmark::DoNotOptimize(split.data());
    }
}

// Read once, write once, flush the file and, after the rename that makes the write atomic, its
// folder.
void readWriteFlush(benchmark::State& state, const std::vector<std::string>& lines,
                    const std::string& name) {
    const stdfs::path folder = folderWith(name, lines);
    const std::string path = (folder / fileName).string();
    const std::string temp = (folder / "floor.tmp").string();
    for (auto _ : state) {
        const std::string bytes = readWhole(path);
        // O_EXCL needs the temporary to be gone, which holds because each iteration's rename moves
        // it onto the file.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const bool written =
            ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), path.c_str());
        // After the rename the folder is fsynced so the new directory entry reaches the disk, the
        // usual POSIX step for an atomic replace.
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
        // Only the write's byte count is checked; the result is looked at after the cleanup, so
        // the descriptors are closed either way.
        if (!written) {
            state.SkipWithError("write failed");
            break;
        }
    }
}

} // namespace

// Each size's benchmark and its floor get the same "/n" suffix, which the table rows below use to
// pair them.
void registerFiles(std::vector<Riga>& table) {
    for (const size_t lines : {size_t{1000}, size_t{10000}, size_t{100000}}) {
        const std::string n = std::to_string(lines);
        add("open-grid/" + n, [lines](benchmark::State& s) { openGrid(s, lines); });
        add("floor-read-split/" + n, [lines](benchmark::State& s) {
            readSplit(s, linesOf(lines), "read-" + std::to_string(lines));
        });
        add("save-grid/" + n, [lines](benchmark::State& s) { saveGrid(s, lines); });
        add("save-guided/" + n, [lines](benchmark::State& s) { saveGuided(s, lines); });
        add("floor-write/" + n, [lines](benchmark::State& s) {
            readWriteFlush(s, linesOf(lines), "write-" + std::to_string(lines));
        });
    }
    add("open-table/block", openTable);
    add("floor-read-split/block",
        [](benchmark::State& s) { readSplit(s, blockLines(), "read-block"); });
    add("save-block/block", saveBlockRow);
    add("floor-write/block",
        [](benchmark::State& s) { readWriteFlush(s, blockLines(), "write-block"); });

    const std::string write = "read + write + fsync of the file once, rename, fsync of its folder";
    const std::string split = "one read of the file split into lines and fields";
    // Six rows, grid and guided save at each of the three sizes, each against the write floor of
    // the same size.
    for (const char* kind : {"grid", "guided"})
        for (const size_t lines : {size_t{1000}, size_t{10000}, size_t{100000}})
            table.push_back({std::string("Save of one parameter (") + kind + ")",
                             sizeLabel(lines),
                             std::string("save-") + kind + "/" + std::to_string(lines),
                             {"floor-write/" + std::to_string(lines)},
                             write,
                             2});
    // The label is worked out from the block file's real line count, which includes the catalog's
    // fixed lines; integer division hides them, so 100500 lines would still read "100k lines".
    table.push_back({"Save of one row of a 100 000-row block",
                     sizeLabel(blockLines().size()),
                     "save-block/block",
                     {"floor-write/block"},
                     write,
                     2});
    for (const size_t lines : {size_t{1000}, size_t{10000}, size_t{100000}})
        table.push_back({"Opening the post-processor grid",
                         sizeLabel(lines),
                         "open-grid/" + std::to_string(lines),
                         {"floor-read-split/" + std::to_string(lines)},
                         split,
                         2});
    table.push_back({"Opening a 100 000-row block in the table grid",
                     sizeLabel(blockLines().size()),
                     "open-table/block",
                     {"floor-read-split/block"},
                     split,
                     0});
}

} // namespace bench
