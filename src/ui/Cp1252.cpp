#include "ui/Cp1252.h"

#include "common/Utf8.h"

QString fromCp1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        text.append(QChar(static_cast<char16_t>(cp1252CodePoint(static_cast<unsigned char>(c)))));
    return text;
}

std::string toCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) bytes.push_back(cp1252Byte(ch.unicode()).value_or('?'));
    return bytes;
}
