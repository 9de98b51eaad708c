#pragma once
// The steps of an atomic replace, each with the injected failure that stops it there, and the
// folder listing that shows what a failed save left behind.
#include "common/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct InjectedFailure {
    const char* step;
    std::function<void()> inject;
};

// Temporary file, write (after a few bytes), flush, rename, folder flush.
inline const std::vector<InjectedFailure>& replaceSteps() {
    static const std::vector<InjectedFailure> steps = {
        {"temporary file", [] { files::testing::failTemporaries(true); }},
        {"write", [] { files::testing::failWritesAfter(5); }},
        {"flush", [] { files::testing::failFlushes(true); }},
        {"rename", [] { files::testing::failRenames(true); }},
        {"folder flush", [] { files::testing::failFolderFlushes(true); }},
    };
    return steps;
}

// Every entry of a folder, hidden ones (the temporaries) included, sorted.
inline std::vector<std::string> allEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
