#pragma once
// Proves whether a file was replaced: a second name (a hard link) made for it beforehand stays on
// the old file when a save puts a new one in the first name's place. Only std::filesystem, so it
// holds on every system the tests run on.
#include "support/TempFolder.h"

#include <filesystem>
#include <system_error>

class FileWitness {
public:
    explicit FileWitness(const std::filesystem::path& file) : file_(file) {
        std::filesystem::create_hard_link(file, witness());
    }
    // The name still stands for the file it stood for when the witness was made.
    bool sameFile() const {
        std::error_code ec;
        return std::filesystem::equivalent(file_, witness(), ec);
    }

private:
    std::filesystem::path witness() const { return folder_.path() / "witness"; }

    std::filesystem::path file_;
    TempFolder folder_; // in the same temporary folder as the tests' files, on the same disk
};
