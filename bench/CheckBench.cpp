// vantor check on an installation of 2 000 machines, each with its own machine, post-processor
// and personalisation files (copies of the demo installation's three machines, renamed), against
// a plain read of the same files. The range is the number of machines checked.
#include "Lavori.h"
#include "cli/Cli.h"
#include "common/FileSystem.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int macchineTotali = 2000;

// The number is zero-padded to four digits between prefix and extension: nome("M", 7, ".MAC")
// gives "M0007.MAC".
std::string nome(const char* prefisso, int i, const char* estensione) {
    char testo[32];
    std::snprintf(testo, sizeof testo, "%s%04d%s", prefisso, i, estensione);
    return testo;
}

// Everything from "key|" up to the next carriage return is replaced, which keeps the CRLF ending:
// "CUSTOMPAR|OLD.INI\r\n" with value C0001.INI becomes "CUSTOMPAR|C0001.INI\r\n".
std::string sostituisci(std::string testo, const std::string& chiave, const std::string& valore) {
    const auto inizio = testo.find(chiave + "|");
    const auto fine = testo.find('\r', inizio);
    return testo.replace(inizio, fine - inizio, chiave + "|" + valore);
}

// Machine i copies demo model i % 3, so the three demo machines take turns over all 2000.
struct Installazione {
    fs::path cartella;
    std::vector<std::string> macchine;
    std::vector<std::string> file; // every parameter file, machine by machine

    Installazione() {
        cartella = fs::temp_directory_path() / ("vantor-check-bench-" + std::to_string(::getpid()));
        // A leftover folder with the same process id is cleared first, because copy_file below
        // would fail on files that already exist.
        fs::remove_all(cartella);
        fs::create_directories(cartella / "MAC");
        const fs::path demo = VANTOR_DEMO;
        fs::copy_file(demo / "ORBA-GEN.CNF", cartella / "ORBA-GEN.CNF");
        fs::copy_file(demo / "ORBA-VANTOR.INI", cartella / "ORBA-VANTOR.INI");
        const struct {
            const char* mac;
            const char* txt;
            const char* ini;
        } modelli[] = {{"MAC/PUNZONATRICE.MAC", "PPRPUNZ.TXT", "PUNZ_CLIENTE.INI"},
                       {"MAC/LASER1.MAC", "LASER.TXT", "LASER_CLIENTE.INI"},
                       {"MAC/PLASMA.MAC", "PLASMA.TXT", "PLASMA_CLIENTE.INI"}};
        for (int i = 0; i < macchineTotali; ++i) {
            const auto& m = modelli[i % 3];
            const std::string mac = "MAC/" + nome("M", i, ".MAC");
            const std::string txt = nome("P", i, ".TXT");
            const std::string ini = nome("C", i, ".INI");
            // Each machine names its own post-processor file, and that file names its own
            // personalisation file, so every machine has three distinct files to check.
            scrivi(mac, sostituisci(leggi(demo / m.mac), "TXTPOST-PROCESSOR", txt));
            scrivi(txt, sostituisci(leggi(demo / m.txt), "CUSTOMPAR", ini));
            scrivi(ini, leggi(demo / m.ini));
            macchine.push_back(nome("M", i, ""));
            // The list holds three paths per machine in the order machine, post-processor,
            // personalisation, so its first 3n entries are exactly the files of the first n
            // machines; BM_ReadSameFiles relies on this.
            for (const std::string& f : {mac, txt, ini}) file.push_back((cartella / f).string());
        }
    }
    ~Installazione() { fs::remove_all(cartella); }

    static std::string leggi(const fs::path& p) { return *files::readAll(p.string()); }
    void scrivi(const std::string& relativo, const std::string& testo) const {
        std::ofstream(cartella / relativo, std::ios::binary) << testo;
    }
};

// Built on first use and shared by both benchmarks and both ranges; the destructor removes the
// folder at process exit.
const Installazione& installazione() {
    static const Installazione inst;
    return inst;
}

void BM_CheckMachines(benchmark::State& state) {
    const Installazione& inst = installazione();
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> args{"check", "--install", inst.cartella.string()};
    // Only a partial run lists machine names; with all 2000, the command gets the installation
    // folder alone.
    if (n < macchineTotali)
        args.insert(args.end(), inst.macchine.begin(), inst.macchine.begin() + n);
    for (auto _ : state) {
        // Fresh streams on each run keep the output from growing across iterations.
        std::ostringstream out, err;
        benchmark::DoNotOptimize(cli::esegui(args, out, err));
    }
    state.counters["machines"] = n;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CheckMachines)->Arg(100)->Arg(macchineTotali)->Unit(benchmark::kMillisecond);

// The floor: reading the same files and nothing else.
void BM_ReadSameFiles(benchmark::State& state) {
    const Installazione& inst = installazione();
    const auto n = static_cast<size_t>(state.range(0));
    for (auto _ : state)
        for (size_t i = 0; i < 3 * n; ++i) benchmark::DoNotOptimize(files::readFile(inst.file[i]));
    state.counters["machines"] = static_cast<double>(n);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_ReadSameFiles)->Arg(100)->Arg(macchineTotali)->Unit(benchmark::kMillisecond);

} // namespace

namespace bench {

// Google Benchmark names an Arg run "name/arg", so each row pairs the check and the floor of the
// same machine count.
void registerCheck(std::vector<Riga>& table) {
    for (const int n : {100, macchineTotali}) {
        const std::string arg = "/" + std::to_string(n);
        table.push_back({"vantor check of every file",
                         std::to_string(n) + " machines",
                         "BM_CheckMachines" + arg,
                         {"BM_ReadSameFiles" + arg},
                         "reading the same files"});
    }
}

} // namespace bench
