/*
 * Writes an indented JSON document into one string through chained calls. Each value first passes
 * through beforeValue, which writes the comma and a line break indented two spaces per open
 * container, except right after a key, where the value stays on the key's line. empty_ records,
 * for each open container, whether anything has gone into it, so close can write an empty
 * container as "{}" on one line. Callers must balance begin and end calls and follow each key with
 * exactly one value.
 */
#include "cli/Json.h"

#include "common/Cp1252.h"

#include <cstdio>

namespace cli {

void Json::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // At top level no separator or indentation is written.
    if (empty_.empty()) return;
    if (!empty_.back()) out_ += ',';
    empty_.back() = false;
    out_ += '\n';
    out_.append(2 * empty_.size(), ' ');
}

void Json::open(char bracket) {
    beforeValue();
    out_ += bracket;
    empty_.push_back(true);
}

void Json::close(char bracket) {
    // An empty container closes on the same line, as "[]"; otherwise the bracket goes on its own
    // line at the outer depth.
    const bool wasEmpty = empty_.back();
    empty_.pop_back();
    if (!wasEmpty) {
        out_ += '\n';
        out_.append(2 * empty_.size(), ' ');
    }
    out_ += bracket;
}

Json& Json::beginObject() {
    open('{');
    return *this;
}
Json& Json::endObject() {
    close('}');
    return *this;
}
Json& Json::beginArray() {
    open('[');
    return *this;
}
Json& Json::endArray() {
    close(']');
    return *this;
}

Json& Json::key(std::string_view name) {
    beforeValue();
    quoted(name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

void Json::quoted(std::string_view utf8) {
    out_ += '"';
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (c == '\n') {
            out_ += "\\n";
        } else if (c == '\r') {
            out_ += "\\r";
        } else if (c == '\t') {
            out_ += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out_ += escape;
        } else {
            out_ += c;
        }
    }
    out_ += '"';
}

Json& Json::text(std::string_view cp1252) {
    beforeValue();
    // The text is converted to UTF-8 before escaping, and bytes of 0x80 and above pass through as
    // they are.
    quoted(textToSystemName(cp1252));
    return *this;
}

Json& Json::number(long long value) {
    beforeValue();
    out_ += std::to_string(value);
    return *this;
}

Json& Json::boolean(bool value) {
    beforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

Json& Json::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

Json& Json::texts(const std::vector<std::string>& cp1252) {
    beginArray();
    for (const std::string& t : cp1252) text(t);
    return endArray();
}

} // namespace cli
