#pragma once
// What a replace keeps of a file, as each system has it, for tests that run on both: permission
// bits on POSIX, attributes on Windows; and the file's modification time as the system gives it.
#include <cstdint>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

// Gives the file a mark other than the one it was made with: mode 0640 on POSIX, the hidden
// attribute on Windows.
inline void giveMark(const std::filesystem::path& file) {
#ifdef _WIN32
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
#else
    std::filesystem::permissions(file, std::filesystem::perms(0640));
#endif
}

// The file has the mark of giveMark.
inline bool hasMark(const std::filesystem::path& file) {
#ifdef _WIN32
    const DWORD flags = ::GetFileAttributesW(file.c_str());
    return flags != INVALID_FILE_ATTRIBUTES && (flags & FILE_ATTRIBUTE_HIDDEN) != 0;
#else
    std::error_code ec;
    return std::filesystem::status(file, ec).permissions() == std::filesystem::perms(0640);
#endif
}

// The modification time in nanoseconds, read straight from the system (as a check on the layer).
inline std::int64_t modifiedOnDisk(const std::filesystem::path& file) {
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ::GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data);
    const std::int64_t ticks =
        (static_cast<std::int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime;
    return (ticks - 116444736000000000LL) * 100;
#else
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
#endif
}
