/*
 * Runs other programs through posix_spawnp and reads this process's memory figures from /proc.
 * `run` waits only for the exit code, while `output` reads a pipe to its end and then waits. Both
 * build the child's environment as the caller's extras followed by this process's own variables,
 * and the child's standard error always goes to /dev/null. `resetPeak` must come before the
 * `residentBytes` reading that a later `peakResidentBytes` is set against. `add` gives every
 * benchmark real time in milliseconds.
 */
#include "Misure.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

void failOnMessages(benchmark::State& state, const SilentDialogs& dialoghi) {
    if (!dialoghi.spoken.empty()) state.SkipWithError(("message: " + dialoghi.spoken[0]).c_str());
}

namespace {

// The pointers point into `texts`, so it must outlive them and must not grow; the trailing nullptr
// ends the argv or envp array.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (std::string& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

// Spawns argv with folder as its current folder; -1 when it could not be started.
pid_t spawn(std::vector<std::string> argv, const std::filesystem::path& folder,
            std::vector<std::string> environment, int outputFd) {
    // The extra variables come first and this process's inherited ones follow them.
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Standard output goes to the caller's descriptor when one is given, otherwise to /dev/null.
    posix_spawn_file_actions_adddup2(&actions, outputFd >= 0 ? outputFd : devnull, 1);
    posix_spawn_file_actions_adddup2(&actions, devnull, 2);
    pid_t pid = -1;
    auto args = pointers(argv);
    auto env = pointers(environment);
    const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(devnull);
    // A pid of -1 makes `succeeded` return false without waiting.
    return err == 0 ? pid : -1;
}

bool succeeded(pid_t pid) {
    int status = 0;
    // waitpid blocks until the child ends.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A line such as "VmHWM:    2048 kB" has its field name cut off, and stoull skips the blanks and
// stops at " kB": 2048 × 1024 = 2097152 bytes. The result is 0 when the field is absent.
std::uint64_t statusField(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::strlen(field))) * 1024;
    return 0;
}

} // namespace

bool run(const std::vector<std::string>& argv, const std::filesystem::path& folder,
         const std::vector<std::string>& environment) {
    return succeeded(spawn(argv, folder, environment, -1));
}

std::string output(const std::vector<std::string>& argv) {
    int pipeFds[2];
    // O_CLOEXEC keeps both ends out of the child; dup2 onto descriptor 1 gives it a copy that
    // survives exec.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    const pid_t pid = spawn(argv, {}, {}, pipeFds[1]);
    ::close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    // The output is drained before waiting, so a child that prints more than the pipe holds is not
    // left blocked.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    // A failed child yields an empty string, which the callers' `figure` reads as 0.
    return succeeded(pid) ? text : std::string();
}

std::uint64_t residentBytes() {
    return statusField("VmRSS:");
}
std::uint64_t peakResidentBytes() {
    return statusField("VmHWM:");
}

void resetPeak() {
    // Writing "5" to clear_refs makes the kernel restart VmHWM from the current resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

benchmark::internal::Benchmark* add(const std::string& name,
                                    std::function<void(benchmark::State&)> body) {
    // `body` is captured by value, so the registered benchmark keeps its own copy.
    return benchmark::RegisterBenchmark(name.c_str(),
                                        [body](benchmark::State& state) { body(state); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace bench
