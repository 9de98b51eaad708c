// One record of a 1 GB ORBA-GEN.CNF against reading its 85 bytes, and the memory that jobs take,
// measured in child processes: the record, and a 100 000-row block open in the table grid
// against the size of its file.
#include "Installazione.h"
#include "Lavori.h"

#include "app/Avvio.h"
#include "catalog/ListeParametri.h"
#include "common/FileSystem.h"
#include "grid/Apertura.h"
#include "grid/Griglie.h"
#include "state/StatoApplicazione.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace bench {

namespace {

namespace stdfs = std::filesystem;

// Each record is 85 bytes, so record 15 starts at 14 × 85 = 1190, where `cnfOf` writes and
// `read85` reads.
constexpr int recordLength = 85;

// A sparse file: as large as asked, taking no room on the disk, read as blanks and zeros but for
// record 15, the language.
stdfs::path cnfOf(std::uintmax_t size) {
    const stdfs::path f = scratchFolder("cnf-" + std::to_string(size));
    const int fd = ::open((f / "ORBA-GEN.CNF").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    // The record is "ITA" followed by 77 blanks, then padded with NULs from 80 to 85 bytes.
    std::string record(80, ' ');
    record.replace(0, 3, "ITA");
    record.resize(recordLength, '\0');
    ::pwrite(fd, record.data(), record.size(), 14 * recordLength);
    ::ftruncate(fd, static_cast<off_t>(size));
    ::close(fd);
    return f;
}
const stdfs::path& bigCnf() {
    // The file is built once per process, on the first call: ftruncate to 1 << 30 bytes makes it 1
    // GiB without writing the gap.
    static const stdfs::path folder = cnfOf(std::uintmax_t{1} << 30);
    return folder;
}
const stdfs::path& smallCnf() {
    static const stdfs::path folder = cnfOf(std::uintmax_t{1} << 20);
    return folder;
}

// LeggiRecordCnf reads the file of the current folder, as start-up leaves it.
class InFolder {
public:
    // The current folder belongs to the whole process; it is saved here and restored when this
    // object leaves its scope.
    explicit InFolder(const stdfs::path& folder) : back_(stdfs::current_path()) {
        stdfs::current_path(folder);
    }
    ~InFolder() { stdfs::current_path(back_); }

private:
    stdfs::path back_;
};

void readRecord(benchmark::State& state, const stdfs::path& folder) {
    InFolder in(folder);
    // Every iteration checks the record, and the loop stops at the first wrong one so that no time
    // is reported for it.
    for (auto _ : state)
        if (LeggiRecordCnf(15) != "ITA") {
            state.SkipWithError("wrong record");
            break;
        }
}

// The floor opens, preads the same 85 bytes at 1190 and closes on every iteration; DoNotOptimize
// keeps the read.
void read85(benchmark::State& state) {
    const std::string path = (bigCnf() / "ORBA-GEN.CNF").string();
    char record[recordLength];
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::pread(fd, record, sizeof record, 14 * recordLength));
        ::close(fd);
    }
}

// The probes, run in a child process each: what the job added to the peak resident memory.
int probeRecord(const std::string& folder) {
    InFolder in(folder);
    // With the peak reset first, peak minus before is what the read added: 10 MB before and 10.5
    // MB at the peak prints 524288.
    resetPeak();
    const std::uint64_t before = residentBytes();
    if (LeggiRecordCnf(15) != "ITA") return 1;
    std::printf("%llu\n", static_cast<unsigned long long>(peakResidentBytes() - before));
    return 0;
}

int probeRead85(const std::string& folder) {
    resetPeak();
    const std::uint64_t before = residentBytes();
    char record[recordLength];
    const int fd = ::open((stdfs::path(folder) / "ORBA-GEN.CNF").c_str(), O_RDONLY | O_CLOEXEC);
    // A short read returns 1 before anything is printed.
    if (::pread(fd, record, sizeof record, 14 * recordLength) != recordLength) return 1;
    ::close(fd);
    std::printf("%llu\n", static_cast<unsigned long long>(peakResidentBytes() - before));
    return 0;
}

int probeTable(const std::string& folder) {
    StatoApplicazione stato;
    stato.PercorsoBase = folder + "/";
    Griglie griglie(stato);
    SilentDialogs dialoghi;
    // The catalog is listed and sorted before the peak is reset, so its memory is not counted
    // against the block.
    ListaParametriTxt(stato.Catalogo);
    OrdinaCatalogo(stato.Catalogo, postProcessorCatalogSize, 1);
    int16_t begin = 0;
    // The loop keeps the last index from 1 upward named TOPFILEBEGIN; it stays 0 when there is
    // none.
    for (size_t i = 1; i < stato.Catalogo.size(); ++i)
        if (stato.Catalogo[i].Nome == "TOPFILEBEGIN") begin = static_cast<int16_t>(i);
    resetPeak();
    const std::uint64_t before = residentBytes();
    if (!ApriTabella(stato, griglie, "GRANDE.TXT", begin, dialoghi)) return 1;
    std::printf("%llu\n", static_cast<unsigned long long>(peakResidentBytes() - before));
    // The figure is printed even when a message was spoken, but exit code 1 makes `output` return
    // empty, which shows as 0.
    return dialoghi.spoken.empty() ? 0 : 1;
}

std::uint64_t figure(const std::string& text) {
    // An empty text, from a probe that failed, counts as 0.
    return text.empty() ? 0 : std::stoull(text);
}

} // namespace

void registerRecord(std::vector<Riga>& table) {
    add("cnf-record/1MB", [](benchmark::State& s) { readRecord(s, smallCnf()); });
    add("cnf-record/1GB", [](benchmark::State& s) { readRecord(s, bigCnf()); });
    add("floor-pread/1GB", read85);
    const std::string floor = "open and read of the record's 85 bytes";
    const std::string goal = "constant time and memory";
    // With goal 0, the table shows goalText instead of a ratio goal.
    table.push_back({"Reading one ORBA-GEN.CNF record",
                     "1 MB file",
                     "cnf-record/1MB",
                     {"floor-pread/1GB"},
                     floor,
                     0,
                     goal});
    table.push_back({"Reading one ORBA-GEN.CNF record",
                     "1 GB file",
                     "cnf-record/1GB",
                     {"floor-pread/1GB"},
                     floor,
                     0,
                     goal});
}

std::vector<RigaMemoria> measureMemory(const std::string& self) {
    std::vector<RigaMemoria> rows;
    // The parent builds the 1 GiB file before spawning the children and passes its folder as
    // argv[2].
    const std::string cnf = bigCnf().string();
    rows.push_back({"Reading one ORBA-GEN.CNF record of a 1 GB file",
                    figure(output({self, "--probe=record", cnf})),
                    figure(output({self, "--probe=read85", cnf})), "reading 85 bytes"});
    const stdfs::path folder = scratchFolder("memory-table");
    writeLines(folder / "GRANDE.TXT", postProcessorLines(0, 100000));
    rows.push_back({"100 000-row block open in the table grid",
                    figure(output({self, "--probe=table", folder.string()})),
                    stdfs::file_size(folder / "GRANDE.TXT"), "the size of the file"});
    return rows;
}

int runProbe(int argc, char** argv) {
    // Only called when argv[1] starts with "--probe="; the folder defaults to ".", and an unknown
    // probe exits with 2.
    const std::string probe = argv[1];
    const std::string folder = argc > 2 ? argv[2] : ".";
    if (probe == "--probe=record") return probeRecord(folder);
    if (probe == "--probe=read85") return probeRead85(folder);
    if (probe == "--probe=table") return probeTable(folder);
    return 2;
}

} // namespace bench
