/*
 * Converts one unit at a time through the shared Windows-1252 tables. The lossy direction writes
 * "?" for an unmappable unit, and the exact one gives up at the first.
 */
#include "ui/Cp1252.h"

#include "common/Cp1252.h"

QString fromCp1252(std::string_view bytes) {
    QString text;
    // Each byte gives exactly one QChar, so the byte count is the final length.
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        text.append(QChar(static_cast<char16_t>(cp1252ToUnicode(static_cast<unsigned char>(c)))));
    return text;
}

std::string toCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        const auto byte = unicodeToCp1252(ch.unicode());
        // The output keeps one byte per UTF-16 unit, so text positions stay aligned between the
        // two forms.
        bytes.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return bytes;
}

std::optional<std::string> toCp1252Exactly(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        const auto byte = unicodeToCp1252(ch.unicode());
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}
