#pragma once
// Synthetic installations for the benchmark, written in the files' real format from the real
// catalogs: machine files, post-processor files and personalisation files, the settings file and
// ORBA-GEN.CNF, so that the program starts on them without a single message.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The lines of a post-processor file: every entry of the catalog once (tables with a few rows,
// blocks with their rows), comment lines above some of them, and the rows of TOPFILEBEGIN filling
// the file up to `lines` lines. With blockRows set, the block holds exactly that many rows and
// the file is as long as it takes.
std::vector<std::string> postProcessorLines(size_t lines, size_t blockRows = 0);

// A machine file naming its post-processor file and program.
std::vector<std::string> machineLines(const std::string& txt, const std::string& program, int seed);
// A personalisation file with every entry of its catalog.
std::vector<std::string> personalisationLines(int seed);

// Writes lines ending with CR LF, straight (no atomic replace: the generator only makes inputs).
void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

struct Installazione {
    std::filesystem::path folder;
    // The files copied at start-up, relative to folder: every MAC, TXT and INI file.
    std::vector<std::filesystem::path> parameterFiles;
};
// An installation of `machines` machines sharing `postProcessors` post-processor files, each with
// its personalisation file, plus ORBA-VANTOR.INI: machines + 2 * postProcessors + 1 files to copy.
Installazione makeInstallation(const std::filesystem::path& folder, int machines,
                               int postProcessors);

// A fresh folder under the system's temporary folder, removed at exit.
std::filesystem::path scratchFolder(const std::string& name);

} // namespace bench
