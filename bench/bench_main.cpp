// The benchmark program: every job beside its floor, measured in the same run with their
// repetitions interleaved, and the table of their medians and ratios printed at the end.
// `vantor_bench --probe=...` is the child side of the memory figures;
// `vantor_bench --make-installation DIR` writes the installation of 2 000 machines into DIR.
#include "Installazione.h"
#include "Lavori.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

namespace {

using bench::Riga;
using bench::RigaMemoria;

// Keeps the median of every benchmark (or its only run) while the console shows the progress.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Benchmarks with arguments are told apart by them: "check/100".
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            if (run.error_occurred) {
                failed[name] = run.error_message;
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !medians.count(name)))
                medians[name] = run.GetAdjustedRealTime(); // milliseconds
        }
    }
    std::map<std::string, double> medians;
    std::map<std::string, std::string> failed;
};

std::string milliseconds(double ms) {
    char text[32];
    if (ms >= 100)
        std::snprintf(text, sizeof text, "%.0f ms", ms);
    else if (ms >= 10)
        std::snprintf(text, sizeof text, "%.1f ms", ms);
    else if (ms >= 0.1)
        std::snprintf(text, sizeof text, "%.2f ms", ms);
    else
        std::snprintf(text, sizeof text, "%.1f \xc2\xb5s", ms * 1000);
    return text;
}

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    if (bytes >= (1u << 20))
        std::snprintf(text, sizeof text, "%.1f MB", bytes / 1048576.0);
    else
        std::snprintf(text, sizeof text, "%llu kB", static_cast<unsigned long long>(bytes / 1024));
    return text;
}

std::string ratio(double r) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f\xc3\x97", r);
    return text;
}

void printTable(const std::vector<Riga>& table, const Collector& c,
                const std::vector<RigaMemoria>& memory) {
    std::ostringstream out;
    out << "| Job | Size | Vantor | Floor (same run) | Ratio | Goal |\n";
    out << "|---|---|---|---|---|---|\n";
    for (const Riga& r : table) {
        const auto failed = c.failed.find(r.vantor);
        const auto job = c.medians.find(r.vantor);
        double floor = 0;
        bool floorKnown = true;
        for (const std::string& f : r.floor) {
            const auto it = c.medians.find(f);
            floorKnown = floorKnown && it != c.medians.end();
            if (it != c.medians.end()) floor += it->second;
        }
        if (job == c.medians.end() && failed == c.failed.end()) continue; // filtered out
        out << "| " << r.job << " | " << r.size << " | ";
        if (failed != c.failed.end())
            out << "failed: " << failed->second;
        else
            out << milliseconds(job->second);
        out << " | " << r.floorLabel << ": " << (floorKnown ? milliseconds(floor) : "—") << " | ";
        const bool known = floorKnown && job != c.medians.end() && floor > 0;
        const double q = known ? job->second / floor : 0;
        out << (known ? ratio(q) : "—") << " | ";
        if (r.goal > 0)
            out << "\xe2\x89\xa4 " << ratio(r.goal)
                << (known ? (q <= r.goal ? " met" : " missed") : "");
        else
            out << (r.goalText.empty() ? "\xe2\x80\x94" : r.goalText);
        out << " |\n";
    }
    for (const RigaMemoria& m : memory) {
        out << "| Peak memory: " << m.job << " | | " << megabytes(m.vantor) << " | " << m.floorLabel
            << ": " << megabytes(m.floor) << " | ";
        if (m.floor > 0)
            out << ratio(static_cast<double>(m.vantor) / static_cast<double>(m.floor));
        else
            out << "\xe2\x80\x94";
        out << " | \xe2\x80\x94 |\n";
    }
    std::cout << out.str() << std::flush;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]).rfind("--probe=", 0) == 0)
        return bench::runProbe(argc, argv);
    // The synthetic installation alone, to look at or to profile the program on.
    if (argc == 3 && std::string(argv[1]) == "--make-installation") {
        bench::makeInstallation(argv[2], 2000, 60);
        return 0;
    }

    // Repetitions of different benchmarks interleaved, and their median taken: a machine shared
    // with others slows job and floor alike. Flags given on the command line come after these
    // and win.
    std::vector<std::string> flags = {
        argv[0], "--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=5",
        "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.2"};
    for (int i = 1; i < argc; ++i) flags.emplace_back(argv[i]);
    std::vector<char*> args;
    for (std::string& f : flags) args.push_back(f.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    std::vector<Riga> table;
    bench::registerStartUp(table);
    bench::registerFiles(table);
    bench::registerRecord(table);
    bench::registerCheck(table);
    bench::registerFilter(table);

    Collector collector;
    collector.SetOutputStream(&std::cerr);
    collector.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&collector);
    const auto memory = bench::measureMemory(std::filesystem::read_symlink("/proc/self/exe"));
    printTable(table, collector, memory);
    benchmark::Shutdown();
    return collector.failed.empty() ? 0 : 1;
}
