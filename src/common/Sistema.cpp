#include "common/Sistema.h"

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

std::string defaultFolder() {
    if (const char* env = std::getenv("VANTOR_SYSTEM_DIR"); env && *env)
        return (startFolder / env).lexically_normal().string();
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = std::filesystem::temp_directory_path();
    return (base / "vantor").string();
}
} // namespace

void setSystemFolder(const std::string& folder) {
    overrideFolder() = folder;
}

std::string CartellaSistema() {
    std::string folder = overrideFolder().empty() ? defaultFolder() : overrideFolder();
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}
