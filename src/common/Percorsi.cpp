/*
 * Turns paths into the text shown to the user, using one separator per platform, and cuts a base
 * folder off a path's start.
 */
#include "common/Percorsi.h"

#include <algorithm>

namespace {
#ifdef _WIN32
constexpr char separator = '\\';
#else
constexpr char separator = '/';
#endif
} // namespace

std::string displayPath(std::string_view path) {
    std::string shown(path);
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c == '\\' || c == '/'; }, separator);
    return shown;
}

std::string relativeTo(const std::string& path, const std::string& base) {
    // This is a prefix of characters, not of folders, so base "C:\a" and path "C:\a\x" give "\x",
    // and the separator stays.
    const bool under = !base.empty() && path.compare(0, base.size(), base) == 0;
    return under ? path.substr(base.size()) : path;
}
