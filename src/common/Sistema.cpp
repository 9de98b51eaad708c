#include "common/Sistema.h"

#include "common/FileSystem.h"
#include "common/Process.h"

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
std::string defaultFolder() {
    if (const auto env = process::environmentPath("VANTOR_SYSTEM_DIR"))
        return files::textOf((startFolder / *env).lexically_normal());
    return files::textOf(process::defaultSystemFolder());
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
