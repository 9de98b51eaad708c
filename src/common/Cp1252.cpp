/*
 * Converts between Windows-1252 bytes and UTF-8 names. Bytes from 0x80 to 0x9F go through the high
 * table, and every other byte keeps its own value as its code point. The reverse conversion maps
 * ASCII and 0xA0 to 0xFF directly and searches the table for everything else. nextUtf8 decodes one
 * code point, rejecting bad lead bytes, bad continuation bytes, truncated sequences and overlong
 * forms; the checks, the conversion back and the message form all build on it.
 */
#include "common/Cp1252.h"

#include <array>

namespace {
// Unicode code points of bytes 0x80..0x9F.
constexpr std::array<char32_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough here because every code point coming from cp1252ToUnicode is below
// 0x10000. For example, 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The code point starting at name[i], advancing i; nullopt on a malformed sequence.
std::optional<char32_t> nextUtf8(std::string_view name, size_t& i) {
    const auto b = static_cast<unsigned char>(name[i++]);
    if (b < 0x80) return b;
    // The lead byte gives the count of continuation bytes: 110xxxxx has 1, 1110xxxx has 2 and
    // 11110xxx has 3. A stray continuation byte, or a lead of 0xF8 or above, gives -1 and is
    // rejected.
    const int more = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (more < 0 || i + static_cast<size_t>(more) > name.size()) return std::nullopt;
    // Keeps the lead byte's payload bits: with more = 1 the mask is 0x1F, with more = 2 it is
    // 0x0F.
    char32_t c = b & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        const auto cont = static_cast<unsigned char>(name[i++]);
        if ((cont & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (cont & 0x3F);
    }
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // For example, C0 80 decodes to 0, which is below 0x80, so it is rejected.
    if (c < least[more]) return std::nullopt; // overlong
    return c;
}
} // namespace

char32_t cp1252ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? high[byte - 0x80] : char32_t(byte);
}

bool cp1252Defines(unsigned char byte) {
    return byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D;
}

std::optional<unsigned char> unicodeToCp1252(char32_t code) {
    // Code points from 0x80 to 0x9F are found only through the table, so the five undefined bytes,
    // which the table maps to themselves, still round-trip.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
    for (size_t i = 0; i < high.size(); ++i)
        if (high[i] == code) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string textToSystemName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> systemNameToText(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const auto code = nextUtf8(name, i);
        if (!code) return std::nullopt;
        const auto byte = unicodeToCp1252(*code);
        if (!byte) return std::nullopt;
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

bool isUtf8(std::string_view name) {
    for (size_t i = 0; i < name.size();)
        if (!nextUtf8(name, i)) return false;
    return true;
}

bool looksLikeUtf8(std::string_view text) {
    bool multiByte = false;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        if (!nextUtf8(text, i)) return false;
        // Plain ASCII text is valid UTF-8 but is not counted as UTF-8 here.
        multiByte = multiByte || i - start > 1;
    }
    return multiByte;
}

std::string systemNameForMessage(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const auto code = nextUtf8(name, i);
        const auto byte = code ? unicodeToCp1252(*code) : std::nullopt;
        // Each step consumes at least one byte, so the loop ends. A malformed sequence or a
        // character Windows-1252 lacks adds one '?'.
        out.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return out;
}
