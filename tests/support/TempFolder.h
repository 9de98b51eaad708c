#pragma once
// A fresh folder under the system temp folder, removed with everything in it at the end.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempFolder {
public:
    TempFolder() {
        // One name per test program run (several run at once under CTest), one per folder.
        static const std::string run = std::to_string(std::random_device{}());
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vantor-test-" + run + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder and the names in it as the program writes paths: with "/" on every system.
    std::string str() const { return path_.generic_string(); }
    std::string operator/(const std::string& name) const { return (path_ / name).generic_string(); }

    // A name given in UTF-8, as the system names it (UTF-16 on Windows).
    static std::filesystem::path utf8(const std::string& name) {
        return std::filesystem::path(std::u8string(name.begin(), name.end()));
    }

    // Names in UTF-8.
    void write(const std::string& name, const std::string& bytes) const {
        const auto p = path_ / utf8(name);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / utf8(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};
