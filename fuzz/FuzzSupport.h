#pragma once
// What the fuzz targets share: a folder of their own for the files they save, dialogs that only
// record, the checks that turn a broken property into a crash libFuzzer keeps, and the line
// rules a saved file must follow, written out independently of the layer that saves.
#include "common/Dialoghi.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace fuzz {

// A broken property aborts, so libFuzzer keeps the input that broke it.
inline void check(bool holds, const char* property, const std::string& detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "\nProperty broken: %s\n%s\n", property, detail.c_str());
    std::abort();
}
// The same with a detail worth describing only when the property is broken.
template <class Describe, class = std::enable_if_t<std::is_invocable_r_v<std::string, Describe>>>
void check(bool holds, const char* property, Describe describe) {
    if (!holds) check(false, property, describe());
}

// The process's own folder under TMPDIR (a RAM disk makes the saves' flushes cheap), removed
// when the process ends normally; fuzz.sh removes those of processes that did not.
class OwnFolder {
public:
    OwnFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("vantor-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~OwnFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& folder() {
    static const OwnFolder own;
    return own.path();
}

// Empties the folder, keeping it.
inline void clearFolder() {
    for (const auto& e : std::filesystem::directory_iterator(folder()))
        std::filesystem::remove_all(e.path());
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry of the folder, hidden ones included.
inline std::vector<std::string> entries(const std::filesystem::path& path) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path))
        names.push_back(e.path().filename().string());
    return names;
}

class RecordingDialogs : public Dialoghi {
public:
    std::vector<std::string> messages;
    Answer message(const std::string& text, const std::string&, Buttons buttons) override {
        messages.push_back(text);
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    std::string openFile(const std::string&, const FileFilter&, const std::string&,
                         const std::string&) override {
        return {};
    }
    std::string chooseFolder(const std::string&, bool) override { return {}; }
    std::optional<uint32_t> chooseColour(uint32_t) override { return std::nullopt; }
};

inline constexpr std::string_view bom = "\xEF\xBB\xBF";

// A text file's lines, its mark and whether its lines end with LF alone, as a reader that knows
// nothing of the program's own layer sees them: CR LF, CR and LF each end a line.
struct Text {
    std::string mark;
    bool lfOnly = false;
    std::vector<std::string> lines;
};

// The lines of the bytes after a mark known to be there.
inline Text splitAfter(std::string_view bytes, std::string_view mark) {
    Text text;
    text.mark = std::string(mark);
    bytes.remove_prefix(mark.size());
    text.lfOnly = bytes.find('\n') != bytes.npos && bytes.find('\r') == bytes.npos;
    std::string line;
    bool open = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            line += c;
            open = true;
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        text.lines.push_back(line);
        line.clear();
        open = false;
    }
    if (open) text.lines.push_back(line);
    return text;
}

inline Text readText(std::string_view bytes) {
    return splitAfter(bytes, bytes.substr(0, bom.size()) == bom ? bom : std::string_view());
}

// A file as a writer left it: the mark of the file it was (a line that now comes first may begin
// with the bytes of a mark without being one); none when the writer lost the mark.
inline std::optional<Text> readWritten(std::string_view bytes, const Text& before) {
    if (bytes.substr(0, before.mark.size()) != before.mark) return std::nullopt;
    return splitAfter(bytes, before.mark);
}

// The line-ending rule of every writer: a file whose lines all end with LF alone stays so, any
// other gets CR LF; the mark stays; every line, the last one too, ends.
inline std::string expectedBytes(const Text& before, const std::vector<std::string>& lines) {
    std::string bytes = before.mark;
    for (const auto& l : lines) bytes += l + (before.lfOnly ? "\n" : "\r\n");
    return bytes;
}

// Lines for a report, bytes that are not printable ASCII written as \xNN.
inline std::string show(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) {
        s += "  [";
        for (const unsigned char c : l) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            s += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : std::string(hex);
        }
        s += "]\n";
    }
    return s;
}

} // namespace fuzz
