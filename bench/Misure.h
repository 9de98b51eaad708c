#pragma once
// What the benchmarks share: a dialogs seam that answers nothing, running another program to its
// end, the peak memory of this process, and the table that sets each figure beside its floor.
#include "common/Dialoghi.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Records every message instead of showing it: a benchmark whose job speaks has gone wrong.
class SilentDialogs : public Dialoghi {
public:
    Answer message(const std::string& text, const std::string&, Buttons) override {
        spoken.push_back(text);
        return Answer::Ok;
    }
    std::string openFile(const std::string&, const FileFilter&, const std::string&,
                         const std::string&) override {
        return {};
    }
    std::string chooseFolder(const std::string&, bool) override { return {}; }
    std::optional<uint32_t> chooseColour(uint32_t) override { return std::nullopt; }
    std::vector<std::string> spoken;
};

// Stops the run with the job's first message, so that no figure is taken of a failing job.
void failOnMessages(benchmark::State& state, const SilentDialogs& dialoghi);

// Runs a program in a folder with extra environment variables and waits for its end; false when
// it could not be started, was killed, or exited with another code than 0.
bool run(const std::vector<std::string>& argv, const std::filesystem::path& folder,
         const std::vector<std::string>& environment = {});
// Runs a program and gives what it printed on its standard output.
std::string output(const std::vector<std::string>& argv);

// The resident memory of this process now, and the highest it has been, in bytes.
std::uint64_t residentBytes();
std::uint64_t peakResidentBytes();
// The peak starts again from the memory resident now.
void resetPeak();

// One line of the table: a job, the floor it is set against (the sum of one or more floor
// benchmarks measured in the same run) and the goal for their ratio (0: none).
struct Riga {
    std::string job;                // what is measured, as the table shows it
    std::string size;               // 1k, 10k, 2 000 machines...
    std::string vantor;             // benchmark name of the job
    std::vector<std::string> floor; // benchmark names whose times add up to the floor
    std::string floorLabel;         // what the floor is
    double goal = 0;                // the most the ratio may be; 0 for none
    std::string goalText = {}; // a goal that is no ratio
};
// Registers a job or a floor benchmark: real time, in milliseconds.
benchmark::internal::Benchmark* add(const std::string& name,
                                    std::function<void(benchmark::State&)> body);

} // namespace bench
