/*
 * Gives the process id, the host name and the running check, chosen for Windows or POSIX at
 * compile time. These are free functions with the same calls and rules as the versions in the
 * process namespace.
 */
#include "common/Processo.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <csignal>
#include <unistd.h>
#endif

#ifdef _WIN32

long currentProcess() {
    return static_cast<long>(GetCurrentProcessId());
}

std::string hostName() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    return GetComputerNameA(name, &size) ? std::string(name, size) : std::string();
}

bool processAlive(long process) {
    if (process <= 0) return false;
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
    // ERROR_ACCESS_DENIED means the process exists but belongs to another user, so it counts as
    // running.
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return running;
}

#else

long currentProcess() {
    return static_cast<long>(::getpid());
}

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

bool processAlive(long process) {
    // An id of 0 or below would make kill signal a process group, so such ids are refused.
    if (process <= 0) return false;
    // Signal 0 checks that the process exists without touching it.
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

#endif
