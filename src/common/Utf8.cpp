/*
 * Converts between Windows-1252 bytes and UTF-8, and checks UTF-8. The table high holds the code
 * points of bytes 0x80 to 0x9F, every other byte being its own code point, so cp1252CodePoint
 * reads the table and cp1252Byte searches it. decodeAt reads one strictly formed UTF-8 sequence,
 * and isValidUtf8, looksLikeUtf8 and utf8ToCp1252 walk the text through it. appendUtf8 encodes
 * what cp1252ToUtf8 gets from each byte.
 */
#include "common/Utf8.h"

#include <array>

namespace {

// Code points of bytes 0x80..0x9F.
constexpr std::array<char32_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes at most three bytes, which is enough for every code point that cp1252CodePoint gives, all
// below 0x10000. For 0xE9: 0xC0|3 gives 0xC3, then 0x80|0x29 gives 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The code point starting at text[i] and its length in bytes; nothing when the bytes there are
// not a well-formed UTF-8 sequence.
std::optional<std::pair<char32_t, size_t>> decodeAt(std::string_view text, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = b(i);
    if (lead < 0x80) return std::pair<char32_t, size_t>{lead, 1};
    size_t length = 0;
    char32_t cp = 0;
    // Leads from 0x80 to 0xC1 and above 0xF4 are refused at once: they are continuation bytes, or
    // leads that could only start an overlong form or pass 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is refused before any byte past the end is read.
    if (i + length > text.size()) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    const char32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return std::pair<char32_t, size_t>{cp, length};
}

} // namespace

std::optional<char> cp1252Byte(char32_t cp) {
    // Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Of 0x80 to 0x9F, only the
    // five listed in the table map back; the others give nothing.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (size_t i = 0; i < high.size(); ++i)
        if (high[i] == cp) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

char32_t cp1252CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? high[byte - 0x80] : char32_t(byte);
}

bool cp1252Defines(unsigned char byte) {
    return byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) appendUtf8(out, cp1252CodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string anyToUtf8(std::string_view text) {
    // Text that is already valid UTF-8, plain ASCII included, is kept byte for byte.
    return isValidUtf8(text) ? std::string(text) : cp1252ToUtf8(text);
}

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto decoded = decodeAt(text, i);
        if (!decoded) return false;
        i += decoded->second;
    }
    return true;
}

bool looksLikeUtf8(std::string_view text) {
    bool multiByte = false;
    for (size_t i = 0; i < text.size();) {
        const auto decoded = decodeAt(text, i);
        if (!decoded) return false;
        multiByte = multiByte || decoded->second > 1;
        i += decoded->second;
    }
    // Empty or pure ASCII text gives false here, though isValidUtf8 accepts it.
    return multiByte;
}

std::optional<std::string> utf8ToCp1252(std::string_view text) {
    // Text that is not valid UTF-8 is returned as it stands, not as nothing.
    if (!isValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto decoded = decodeAt(text, i);
        // decoded is used unchecked because isValidUtf8 has just decoded the same positions.
        const auto byte = cp1252Byte(decoded->first);
        if (!byte) return std::nullopt;
        out.push_back(*byte);
        i += decoded->second;
    }
    return out;
}
