#include "common/Sistema.h"

#include "common/Cp1252.h"
#include "common/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
// The folder the program started in: start-up changes the current folder to the installation,
// and a relative $VANTOR_SYSTEM_DIR must keep naming the folder it named at the start.
const std::filesystem::path startFolder = [] {
    std::error_code ec;
    return std::filesystem::current_path(ec);
}();

std::string& overrideFolder() {
    static std::string folder;
    return folder;
}

// Names from the environment are the file system's; the program's paths are Windows-1252 text.
std::string asText(const std::filesystem::path& path) {
    const std::string raw = path.string();
    return systemNameToText(raw).value_or(raw);
}

std::string defaultFolder() {
    if (const char* env = std::getenv("VANTOR_SYSTEM_DIR"); env && *env)
        return asText((startFolder / env).lexically_normal());
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = std::filesystem::temp_directory_path();
    return asText(base / "vantor");
}
} // namespace

void setSystemFolder(const std::string& folder) {
    overrideFolder() = folder;
}

std::string CartellaSistema() {
    std::string folder = overrideFolder().empty() ? defaultFolder() : overrideFolder();
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(files::resolve(folder), ec);
    return folder;
}
