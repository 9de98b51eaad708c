// The INI service on arbitrary files: writing a key leaves every byte outside its section as it
// was, and reading the key gives the value written whenever the value can stand in an INI line.
#include "FuzzSupport.h"

#include "common/Ini.h"
#include "common/Text.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <optional>

namespace {

using fuzz::check;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string cutAtNul(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

// Where each line of the file starts; CR LF, CR and LF each end a line.
std::vector<size_t> lineStarts(const std::string& bytes) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < bytes.size();) {
        starts.push_back(i);
        const size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string::npos) break;
        i = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return starts;
}

std::optional<std::string> headerName(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    return std::string(trimmed(line.substr(0, line.find(']'))));
}

// The bytes before the first section of that name and those from the section after it on; the
// whole file before when there is no such section.
std::pair<std::string, std::string> outsideSection(const std::string& bytes,
                                                   const std::string& section) {
    const auto starts = lineStarts(bytes);
    const auto line = [&](size_t i) {
        const size_t end = std::min(bytes.find_first_of("\r\n", starts[i]), bytes.size());
        return std::string_view(bytes).substr(starts[i], end - starts[i]);
    };
    for (size_t i = 0; i < starts.size(); ++i) {
        const auto name = headerName(line(i));
        if (!name || !equalsNoCase(*name, section)) continue;
        size_t next = i + 1;
        while (next < starts.size() && !headerName(line(next))) ++next;
        return {bytes.substr(0, starts[i]),
                next < starts.size() ? bytes.substr(starts[next]) : std::string()};
    }
    return {bytes, {}};
}

// A value that an INI line gives back as written: one line, no outer blanks, no enclosing
// quotes, within the 255 characters a read returns; a section and key that name themselves.
bool fits(const std::string& section, const std::string& key, const std::string& value) {
    const auto oneLine = [](const std::string& t) {
        return t.find_first_of("\r\n") == std::string::npos;
    };
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return oneLine(section) && oneLine(key) && oneLine(value) &&
           section.find(']') == std::string::npos && key.find('=') == std::string::npos &&
           (key.empty() || (key[0] != ';' && key[0] != '[')) && trimmed(value) == value &&
           value.size() <= 255 && !quoted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(24);
    const std::string key = input.ConsumeRandomLengthString(24);
    const std::string value = input.ConsumeRandomLengthString(300);
    const std::string before = input.ConsumeRemainingBytesAsString();
    const auto path = fuzz::folder() / "PROVA.INI";
    fuzz::writeBytes(path, before);

    ScriviIni(section, key, value, path.string());
    const std::string after = fuzz::readBytes(path);
    const std::string name(trimmed(cutAtNul(section)));
    const auto [head, tail] = outsideSection(before, name);
    check(after.size() >= head.size() + tail.size() && after.compare(0, head.size(), head) == 0 &&
              after.compare(after.size() - tail.size(), tail.size(), tail) == 0,
          "every line outside the key's section is kept", [&] {
              return "section " + fuzz::show({name}) + "before:\n" +
                     fuzz::show(fuzz::readText(before).lines) + "after:\n" +
                     fuzz::show(fuzz::readText(after).lines);
          });

    const std::string written = cutAtNul(value);
    if (!fits(name, std::string(trimmed(cutAtNul(key))), written)) return 0;
    ScriviIni(section, key, value, path.string());
    check(fuzz::readBytes(path) == after, "writing the same value again changes nothing");
    const std::string read = LeggiIni(section, key, "\r", path.string());
    check(read == written, "a key reads back as written", [&] {
        return fuzz::show({read, written});
    });
    return 0;
}
