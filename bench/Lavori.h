#pragma once
// The jobs and their floors, each group registering its benchmarks and its lines of the table.
#include "Misure.h"

#include <vector>

namespace bench {

// Working copies and start-up to the main window, on an installation of 2 000 machines.
void registerStartUp(std::vector<Riga>& table);
// Opening and saving post-processor files of 1k, 10k and 100k lines, and a 100 000-row block.
void registerFiles(std::vector<Riga>& table);
// One record of a 1 GB ORBA-GEN.CNF.
void registerRecord(std::vector<Riga>& table);

// vantor check over 100 and 2 000 machines of the demo's files.
void registerCheck(std::vector<Riga>& table);
// Filtering the 358-row parameter grid and a 100 000-row table per keystroke.
void registerFilter(std::vector<Riga>& table);

// Figures of memory, taken in child processes so that nothing else this process did counts.
struct RigaMemoria {
    std::string job;
    std::uint64_t vantor = 0; // peak resident bytes the job added
    std::uint64_t floor = 0;
    std::string floorLabel;
};
std::vector<RigaMemoria> measureMemory(const std::string& self);
// The child's side: runs the probe named by argv[1] ("--probe=...") and prints its figure.
int runProbe(int argc, char** argv);

} // namespace bench
