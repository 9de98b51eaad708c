/*
 * Maps the process layer onto POSIX calls. Arguments pass through unchanged, the console needs no
 * setup, localtime_r gives the local time in a form safe with threads, and the default system
 * folder follows the XDG configuration layout.
 */
#include "common/Process.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace process {

std::vector<std::string> arguments(int argc, char** argv) {
    // Skips argv[0], the program's name; with argc 0 the range is empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void useUtf8Console() {}

std::tm localTime(std::time_t time) {
    std::tm local{};
    ::localtime_r(&time, &local);
    return local;
}

std::optional<std::filesystem::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path defaultSystemFolder() {
    std::filesystem::path base;
    // XDG_CONFIG_HOME comes first, then $HOME/.config, then the temporary folder.
    if (auto xdg = environmentPath("XDG_CONFIG_HOME"))
        base = *xdg;
    else if (auto home = environmentPath("HOME"))
        base = *home / ".config";
    else
        base = std::filesystem::temp_directory_path();
    return base / "vantor";
}

long currentProcess() {
    return static_cast<long>(::getpid());
}

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    // It passes one byte less than the buffer, so a name cut short still ends in a NUL.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

bool processAlive(long process) {
    if (process <= 0) return false;
    // Signal 0 checks that the process exists without touching it.
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

} // namespace process
