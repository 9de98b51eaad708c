#include "common/Ini.h"

#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "common/Sistema.h"
#include "common/Text.h"

#include <optional>
#include <vector>

namespace {

constexpr size_t longestValue = 255;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Names and values reach the file as C strings did: up to the first NUL, without outer blanks.
std::string argument(std::string_view text) {
    return std::string(trimmed(TroncaAlNullo(text)));
}

// One line of the file: its text runs from start to end, the next line starts at next. CR LF,
// LF and CR all end a line, so files edited elsewhere are read as they look.
struct Line {
    size_t start, end, next;
};

std::vector<Line> splitIntoLines(const std::string& content) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = std::min(content.find_first_of("\r\n", start), content.size());
        size_t next = end;
        if (next < content.size()) next += content.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({start, end, next});
        start = next;
    }
    return lines;
}

// The name of a section header "[NAME]"; a header that lacks its "]" names up to the line's end.
std::optional<std::string_view> sectionName(std::string_view text) {
    text = trimmed(text);
    if (text.empty() || text.front() != '[') return std::nullopt;
    text.remove_prefix(1);
    return trimmed(text.substr(0, text.find(']')));
}

// The name of a key line "NAME=VALUE": comments (";"), headers and lines without "=" have none.
std::optional<std::string_view> keyName(std::string_view text) {
    text = trimmed(text);
    const size_t equals = text.find('=');
    if (text.empty() || text.front() == ';' || text.front() == '[' || equals == text.npos)
        return std::nullopt;
    return trimmed(text.substr(0, equals));
}

std::string valueOf(std::string_view line) {
    std::string_view value = trimmed(line.substr(line.find('=') + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, longestValue));
}

// The bytes of one INI file, with the lookups and the one kind of edit the service makes.
class IniText {
public:
    explicit IniText(std::string content)
        : content_(std::move(content)), lines_(splitIntoLines(content_)) {}

    const std::string& content() const { return content_; }

    std::optional<std::string> value(const std::string& section, const std::string& key) const {
        const auto header = findSection(section);
        if (!header) return std::nullopt;
        const auto line = findKey(*header, key);
        if (!line) return std::nullopt;
        return valueOf(text(*line));
    }

    // Sets the key, adding the section or the key when missing; every other byte stays.
    void set(const std::string& section, const std::string& key, const std::string& value) {
        const auto header = findSection(section);
        if (!header)
            appendSection(section, key + "=" + value);
        else if (const auto line = findKey(*header, key))
            replaceValue(lines_[*line], value);
        else
            insertAfter(lines_[lastFilledLine(*header)], key + "=" + value);
        lines_ = splitIntoLines(content_);
    }

private:
    std::string_view text(size_t line) const {
        return std::string_view(content_).substr(lines_[line].start,
                                                 lines_[line].end - lines_[line].start);
    }

    // The first section of that name counts.
    std::optional<size_t> findSection(const std::string& name) const {
        for (size_t i = 0; i < lines_.size(); ++i)
            if (const auto found = sectionName(text(i)); found && equalsNoCase(*found, name))
                return i;
        return std::nullopt;
    }

    size_t sectionEnd(size_t header) const {
        size_t i = header + 1;
        while (i < lines_.size() && !sectionName(text(i))) ++i;
        return i;
    }

    // The first key of that name in the section counts.
    std::optional<size_t> findKey(size_t header, const std::string& name) const {
        for (size_t i = header + 1, end = sectionEnd(header); i < end; ++i)
            if (const auto found = keyName(text(i)); found && equalsNoCase(*found, name)) return i;
        return std::nullopt;
    }

    size_t lastFilledLine(size_t header) const {
        size_t last = header;
        for (size_t i = header + 1, end = sectionEnd(header); i < end; ++i)
            if (!trimmed(text(i)).empty()) last = i;
        return last;
    }

    void appendSection(const std::string& section, const std::string& keyLine) {
        const bool ended = content_.empty() || content_.back() == '\n' || content_.back() == '\r';
        content_ += (ended ? "" : "\r\n") + ("[" + section + "]\r\n") + keyLine + "\r\n";
    }

    // Keeps the line's own spelling of the key, its blanks around "=" and its line end.
    void replaceValue(const Line& line, const std::string& value) {
        size_t from = content_.find('=', line.start) + 1;
        while (from < line.end && isBlank(content_[from])) ++from;
        content_.replace(from, line.end - from, value);
    }

    void insertAfter(const Line& line, const std::string& keyLine) {
        const bool ended = line.next > line.end;
        content_.insert(line.next, (ended ? "" : "\r\n") + keyLine + "\r\n");
    }

    std::string content_;
    std::vector<Line> lines_;
};

// The file as it stands on disk (as Windows-1252 text, like every path the layer takes), so that
// messages name it as the user sees it.
std::string pathOf(std::string_view file) {
    std::string name = TroncaAlNullo(file);
    if (name.find_first_of("\\/") == std::string::npos) name = CartellaSistema() + "/" + name;
    return files::resolvedText(name);
}

// The file as it is now; a failure when it exists but cannot be read, so it must not be
// rewritten.
struct Loaded {
    bool existed = false;
    std::string content;
};

Result<Loaded> load(const std::string& path) {
    auto content = files::readAll(path);
    if (content) return Loaded{true, std::move(*content)};
    if (content.code() != ErrorCode::Missing) return content.status();
    return Loaded{};
}

bool folderExists(const std::string& path) {
    const auto folder = files::resolve(path).parent_path();
    return folder.empty() || files::isFolder(files::textOf(folder));
}

// Writes only a real change, never over a read-only file, and a new file only into a folder
// that exists. A failed write leaves the file as it was.
Status store(const std::string& path, const Loaded& before, const std::string& after) {
    if (before.existed && after == before.content) return Status::success();
    const std::string what = "Impossibile scrivere il file " + displayPath(path) + ": ";
    if (before.existed && files::isReadOnly(path))
        return Status::failure(ErrorCode::ReadOnly, what + "il file \xe8 di sola lettura");
    if (!before.existed && !folderExists(path))
        return Status::failure(ErrorCode::Missing, what + "la cartella non esiste");
    return files::replaceFile(path, after);
}

// Left in every file read, as the sibling programs of the suite expect it.
void markRead(const std::string& path, const Loaded& loaded) {
    IniText ini(loaded.content);
    ini.set("CONFIGURA", "APPLICATION", "");
    store(path, loaded, ini.content()); // a read goes on whether or not the mark was written
}

} // namespace

std::string LeggiIni(std::string_view sezione, std::string_view chiave,
                     std::string_view predefinito, std::string_view file) {
    std::string result = TroncaAlNullo(predefinito.substr(0, longestValue));
    if (TroncaAlNullo(file).empty()) return result;
    const std::string path = pathOf(file);
    const auto loaded = load(path);
    if (!loaded) return result;
    if (const auto value = IniText(loaded->content).value(argument(sezione), argument(chiave)))
        result = TroncaAlNullo(*value);
    markRead(path, *loaded);
    return result;
}

void ScriviIni(std::string_view sezione, std::string_view chiave, std::string_view valore,
               std::string_view file) {
    writeIniKeys(sezione, {{std::string(chiave), std::string(valore)}}, file);
}

Status writeIniKeys(std::string_view sezione,
                    const std::vector<std::pair<std::string, std::string>>& chiavi,
                    std::string_view file) {
    if (TroncaAlNullo(file).empty())
        return Status::failure(ErrorCode::Invalid, "Impossibile scrivere il file: nome vuoto");
    const std::string path = pathOf(file);
    const auto loaded = load(path);
    if (!loaded) return loaded.status();
    IniText ini(loaded->content);
    for (const auto& [chiave, valore] : chiavi)
        ini.set(argument(sezione), argument(chiave), TroncaAlNullo(valore));
    return store(path, *loaded, ini.content());
}

IniLetto IniLetto::read(std::string_view file) {
    IniLetto ini;
    if (TroncaAlNullo(file).empty()) return ini;
    const auto content = files::readAll(pathOf(file));
    if (!content) return ini;
    std::map<std::string, std::string>* section = nullptr;
    for (const Line& line : splitIntoLines(*content)) {
        const std::string_view text =
            std::string_view(*content).substr(line.start, line.end - line.start);
        if (const auto name = sectionName(text)) {
            // A later section of the same name is not looked at.
            const auto [at, added] = ini.sections_.try_emplace(upper(*name));
            section = added ? &at->second : nullptr;
        } else if (const auto key = keyName(text); key && section) {
            section->try_emplace(upper(*key), valueOf(text));
        }
    }
    return ini;
}

std::optional<std::string> IniLetto::value(std::string_view sezione,
                                           std::string_view chiave) const {
    const auto section = sections_.find(upper(argument(sezione)));
    if (section == sections_.end()) return std::nullopt;
    const auto key = section->second.find(upper(argument(chiave)));
    if (key == section->second.end()) return std::nullopt;
    return TroncaAlNullo(key->second);
}
