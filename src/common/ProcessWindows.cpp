/*
 * Maps the process layer onto Win32. Arguments and environment values are read through the wide
 * API and handed out as UTF-8, and the console is switched to UTF-8 output. Whether a process runs
 * comes from OpenProcess and the exit code.
 */
#include "common/Process.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace process {

namespace {
// Converts a wide string to UTF-8 through std::filesystem::path, then copies the char8_t bytes
// into a plain std::string.
std::string utf8(const wchar_t* text) {
    const std::u8string u8 = std::filesystem::path(text).u8string();
    return std::string(u8.begin(), u8.end());
}
} // namespace

// argv holds the arguments in the ANSI code page, which loses what it cannot hold: they are
// taken again from the wide command line.
std::vector<std::string> arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    // When the wide command line cannot be split, argv is used as it is, without the program's
    // name.
    if (!wide) {
        args.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
        return args;
    }
    // Starts at 1 to skip the program's name, as the POSIX version does.
    for (int i = 1; i < count; ++i) args.push_back(utf8(wide[i]));
    ::LocalFree(wide);
    return args;
}

void useUtf8Console() {
    ::SetConsoleOutputCP(CP_UTF8);
}

std::tm localTime(std::time_t time) {
    std::tm local{};
    ::localtime_s(&local, &time);
    return local;
}

std::optional<std::filesystem::path> environmentPath(const char* name) {
    const std::wstring wide(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = ::_wgetenv(wide.c_str());
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path defaultSystemFolder() {
    wchar_t buffer[MAX_PATH + 1];
    const UINT length = ::GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    // A zero return means failure, and a length above MAX_PATH is the size the buffer would need;
    // both fall back to the usual folder.
    if (length == 0 || length > MAX_PATH) return std::filesystem::path(L"C:\\Windows");
    return std::filesystem::path(std::wstring(buffer, length));
}

long currentProcess() {
    return static_cast<long>(::GetCurrentProcessId());
}

std::string hostName() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // size goes in as the buffer's size and comes back as the name's length, without the NUL.
    DWORD size = sizeof name;
    return ::GetComputerNameA(name, &size) ? std::string(name, size) : std::string();
}

bool processAlive(long process) {
    if (process <= 0) return false;
    HANDLE h =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
    if (!h) return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // A process that has ended can still be opened while a handle to it remains, so its exit code
    // tells whether it still runs.
    const bool running = ::GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    ::CloseHandle(h);
    return running;
}

} // namespace process
