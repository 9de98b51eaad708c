// Start-up on an installation of 2 000 machines: the working copies against `cp -r` of the same
// files, and the whole start-up to the main window against a minimal Qt Widgets program.
#include "Installazione.h"
#include "Lavori.h"

#include "app/CopieLavoro.h"
#include "paramfile/TipiFile.h"
#include "state/StatoApplicazione.h"

#include <fcntl.h>
#include <unistd.h>

namespace bench {

namespace {

namespace stdfs = std::filesystem;

// With 2000 machines over 60 post-processors, makeInstallation gives machine m the post-processor
// m % 60, so 20 post-processors serve 34 machines and 40 serve 33.
constexpr int machines = 2000;
constexpr int postProcessors = 60;

// Built on the first call and kept for the whole process, so every benchmark in this file works on
// the same folder; scratchFolder empties it when it is made and removes it when the process exits.
const Installazione& installation() {
    static const Installazione inst =
        makeInstallation(scratchFolder("installazione"), machines, postProcessors);
    return inst;
}

// The same folder stateOf sets as CartellaCopie, so deleting it undoes everything an iteration
// created.
stdfs::path copies() {
    return installation().folder / "~ConfigTMP";
}

// Deleting the previous iteration's copies runs outside the timed region, so each iteration starts
// with no copies folder and does not pay for the deletion.
void removeCopies(benchmark::State& state) {
    state.PauseTiming();
    stdfs::remove_all(copies());
    state.ResumeTiming();
}

// The count follows makeInstallation's list of parameter files: one per machine, two per
// post-processor and the root INI, so 2000 + 120 + 1 = 2121 files.
std::string filesLabel() {
    return std::to_string(machines + 2 * postProcessors + 1) + " files (" +
           std::to_string(machines) + " machines)";
}

// PercorsoBase ends in a slash because CartellaCopie is formed from it by plain string
// concatenation.
StatoApplicazione stateOf(const Installazione& inst) {
    StatoApplicazione stato;
    stato.PercorsoBase = inst.folder.string() + "/";
    stato.CartellaCopie = stato.PercorsoBase + "~ConfigTMP";
    return stato;
}

// Start-up's own step: the folder, every copy and the final flush.
void workingCopies(benchmark::State& state) {
    // The dialogs object is shared by all iterations and handed to failOnMessages once, after the
    // loop.
    StatoApplicazione stato = stateOf(installation());
    SilentDialogs dialoghi;
    for (auto _ : state) {
        removeCopies(state);
        takeWorkingCopies(stato, dialoghi);
    }
    failOnMessages(state, dialoghi);
    stdfs::remove_all(copies());
}

// The copies alone, as `cp -r` makes them: the folder and the files, nothing flushed.
void copiesOnly(benchmark::State& state) {
    StatoApplicazione stato = stateOf(installation());
    for (auto _ : state) {
        removeCopies(state);
        // This variant creates the folder itself, the step the comment above workingCopies counts
        // as part of start-up's own work.
        stdfs::create_directory(copies());
        std::vector<std::string> errori;
        // Each file kind is copied in turn, with its error strings collected; the first error
        // found ends the benchmark and becomes its error text.
        for (const FileKindInfo& kind : fileKinds())
            for (std::string& e : CopiaConfigurazioni(stato, kind.folder, kind.extension, false))
                errori.push_back(std::move(e));
        if (!errori.empty()) {
            state.SkipWithError(errori.front().c_str());
            break;
        }
    }
    stdfs::remove_all(copies());
}

// Every parameter file is listed relative to the installation folder, where run starts cp, and the
// copies folder comes last, so one cp process copies all 2121 files.
std::vector<std::string> cpCommand() {
    std::vector<std::string> argv = {"cp", "-r"};
    for (const auto& f : installation().parameterFiles) argv.push_back(f.string());
    argv.push_back(copies().string());
    return argv;
}

// With flush set, a syncfs follows the copy, which flushes the whole filesystem that holds the
// copies folder, not only the copied files.
void cpFloor(benchmark::State& state, bool flush) {
    const auto argv = cpCommand();
    for (auto _ : state) {
        removeCopies(state);
        stdfs::create_directory(copies());
        if (!run(argv, installation().folder)) {
            state.SkipWithError("cp -r failed");
            break;
        }
        if (flush) {
            // The folder is opened only to get a descriptor on the right filesystem for syncfs.
            const int fd = ::open(copies().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::syncfs(fd);
            ::close(fd);
        }
    }
    stdfs::remove_all(copies());
}

// The offscreen platform lets the child start without a display; each call makes a fresh, emptied
// scratch folder for the system directory.
std::vector<std::string> offscreen() {
    return {"QT_QPA_PLATFORM=offscreen", "VANTOR_SYSTEM_DIR=" + scratchFolder("sistema").string()};
}

// The program itself, to the first turn of its event loop with the main window shown.
void startUp(benchmark::State& state) {
    // The copies are removed before every run, so each start-up must take its working copies
    // again.
    const auto env = offscreen();
    for (auto _ : state) {
        removeCopies(state);
        if (!run({VANTOR_STARTUP_PROBE}, installation().folder, env)) {
            state.SkipWithError("the program did not start cleanly");
            break;
        }
    }
    stdfs::remove_all(copies());
}

// Runs in the same folder with the same environment as startUp, so only the program started
// differs; there are no copies to remove.
void minimalQt(benchmark::State& state) {
    const auto env = offscreen();
    for (auto _ : state)
        if (!run({QT_MINIMAL_PROBE}, installation().folder, env)) {
            state.SkipWithError("the minimal Qt program failed");
            break;
        }
}

} // namespace

// Each table row names the measured benchmark and its floors by the names given to add above, so
// renaming a benchmark means renaming it in both places.
void registerStartUp(std::vector<Riga>& table) {
    const std::string size = filesLabel();
    add("copies", workingCopies);
    add("copies-unflushed", copiesOnly);
    add("floor-cp", [](benchmark::State& s) { cpFloor(s, false); });
    add("floor-cp-syncfs", [](benchmark::State& s) { cpFloor(s, true); });
    add("startup", startUp);
    add("floor-qt", minimalQt);
    table.push_back({"Start-up working copies, with their one final flush",
                     size,
                     "copies",
                     {"floor-cp-syncfs"},
                     "`cp -r` of the same files, then `syncfs`",
                     1.3});
    table.push_back({"Start-up working copies, without the flush",
                     size,
                     "copies-unflushed",
                     {"floor-cp"},
                     "`cp -r` of the same files",
                     1.3});
    // This row sets start-up against two floors together, the minimal Qt program and cp with
    // syncfs, matching its description text.
    table.push_back({"Start-up to the main window",
                     std::to_string(machines) + " machines",
                     "startup",
                     {"floor-qt", "floor-cp-syncfs"},
                     "a minimal Qt Widgets program, plus `cp -r` and `syncfs`",
                     1.5});
}

} // namespace bench
