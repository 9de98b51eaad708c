#pragma once
// The steps of an atomic replace, each with the injected failure that stops it there, and the
// folder listing that shows what a failed save left behind.
#include "common/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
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

// A backup copy has no flush of its own: the folder flush of the save that follows it makes it
// durable with the file. Temporary file, write, rename.
inline const std::vector<InjectedFailure>& backupSteps() {
    static const std::vector<InjectedFailure> steps = [] {
        std::vector<InjectedFailure> s;
        for (const InjectedFailure& f : replaceSteps())
            if (std::string_view(f.step).find("flush") == std::string_view::npos) s.push_back(f);
        return s;
    }();
    return steps;
}

// A working copy is written straight under its name and flushed with all the others at the end:
// making its file and writing it are its own steps.
inline const std::vector<InjectedFailure>& unflushedCopySteps() {
    static const std::vector<InjectedFailure> steps(replaceSteps().begin(),
                                                    replaceSteps().begin() + 2);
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
