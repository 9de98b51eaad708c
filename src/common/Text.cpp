/*
 * Helpers on Windows-1252 byte strings: case mapping and case-blind comparison, two kinds of
 * trimming, cutting at NUL, final backslash handling, text replacement and the search key.
 * upperChar and lowerChar map the same byte pairs in opposite directions. upper, equalsNoCase and
 * startsWithNoCase build on upperChar, and lower builds on lowerChar. The trim* functions drop
 * only the space character, while the Taglia* ones drop every byte of code 32 or less; no function
 * keeps state between calls.
 */
#include "common/Text.h"

char upperChar(char c) {
    // The byte is compared unsigned: with a signed char, bytes from 0x80 up would be negative and
    // no range below would match.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    // Bytes 0xE0 to 0xFE move down by 32 as ASCII letters do, so 0xE9 gives 0xC9; 0xF7 is left
    // unchanged.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    switch (b) {
    case 0x9A:
        return static_cast<char>(0x8A); // š
    case 0x9C:
        return static_cast<char>(0x8C); // œ
    case 0x9E:
        return static_cast<char>(0x8E); // ž
    case 0xFF:
        return static_cast<char>(0x9F); // ÿ
    default:
        return c;
    }
}

// Undoes upperChar: every byte that upperChar changes comes back to itself, so 0xC9 gives 0xE9,
// while 0xD7 stays.
static char lowerChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    switch (b) {
    case 0x8A:
        return static_cast<char>(0x9A);
    case 0x8C:
        return static_cast<char>(0x9C);
    case 0x8E:
        return static_cast<char>(0x9E);
    case 0x9F:
        return static_cast<char>(0xFF);
    default:
        return c;
    }
}

std::string upper(std::string_view testo) {
    std::string r(testo);
    for (char& c : r) c = upperChar(c);
    return r;
}

std::string lower(std::string_view testo) {
    std::string r(testo);
    for (char& c : r) c = lowerChar(c);
    return r;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Texts of different lengths differ at once; two empty texts are equal.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upperChar(a[i]) != upperChar(b[i])) return false;
    return true;
}

bool startsWithNoCase(std::string_view a, std::string_view b) {
    return a.size() >= b.size() && equalsNoCase(a.substr(0, b.size()), b);
}

std::string trimBlanksLeft(std::string_view testo) {
    // Only the space is dropped, so tabs and line ends stay; an all-blank or empty text gives an
    // empty string.
    const auto p = testo.find_first_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(testo.substr(p));
}

std::string trimBlanksRight(std::string_view testo) {
    const auto p = testo.find_last_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(testo.substr(0, p + 1));
}

std::string trimBlanks(std::string_view testo) {
    return trimBlanksLeft(trimBlanksRight(testo));
}

static bool isControl(char c) {
    // Compared unsigned, so bytes from 0x80 up count as text; the space and NUL count as control.
    return static_cast<unsigned char>(c) <= 32;
}

std::string TagliaSpaziDestra(std::string_view testo) {
    size_t n = testo.size();
    while (n > 0 && isControl(testo[n - 1])) --n;
    return std::string(testo.substr(0, n));
}

std::string TagliaSpaziSinistra(std::string_view testo) {
    size_t i = 0;
    while (i < testo.size() && isControl(testo[i])) ++i;
    return std::string(testo.substr(i));
}

std::string TagliaSpazi(std::string_view testo) {
    return TagliaSpaziSinistra(TagliaSpaziDestra(testo));
}

std::string TroncaAlNullo(std::string_view testo) {
    // Without a NUL, find gives npos and substr keeps the whole text.
    return std::string(testo.substr(0, testo.find('\0')));
}

std::string SistemaBarra(std::string_view percorso, bool aggiungi) {
    // With aggiungi clear, only one final backslash goes, so a text ending in two keeps one; an
    // empty text stays empty.
    const bool finale = !percorso.empty() && percorso.back() == '\\';
    if (aggiungi) return finale ? std::string(percorso) : std::string(percorso) + '\\';
    return finale ? std::string(percorso.substr(0, percorso.size() - 1)) : std::string(percorso);
}

std::string SostituisciTesto(std::string_view testo, std::string_view cerca, std::string_view nuovo,
                             bool intero) {
    // With intero clear, only the first character of each counts; an empty nuovo removes every
    // occurrence.
    std::string c = intero ? trimBlanks(cerca) : std::string(cerca.substr(0, 1));
    std::string n = intero ? trimBlanks(nuovo) : std::string(nuovo.substr(0, 1));
    std::string r(testo);
    // An empty search text would be found at every position and the loops would never run out, so
    // the text comes back unchanged.
    if (c.empty()) return r;
    // When n contains c, each search resumes after the text just inserted: c "a" and n "aa" turn
    // "xa" into "xaa".
    if (n.find(c) != std::string::npos) {
        // Restarting from the top would never end: replace in one pass instead.
        for (auto p = r.find(c); p != std::string::npos; p = r.find(c, p + n.size()))
            r.replace(p, c.size(), n);
        return r;
    }
    // Each search restarts at the start, so occurrences formed by a replacement are replaced too:
    // c "ab" and n "a" turn "aabb" into "aab", then "ab", then "a".
    for (auto p = r.find(c); p != std::string::npos; p = r.find(c)) r.replace(p, c.size(), n);
    return r;
}

namespace {

// The letters of Windows-1252 from 0x80 up, each as the plain letters a search compares: an
// accented letter gives its base letter, a ligature its two letters; anything else stays.
const char* foldedHigh(unsigned char b) {
    // Indexed by the byte less 0x80; a null entry means the byte goes into the key unchanged.
    static const char* const table[128] = {
        // 0x80
        nullptr, nullptr, nullptr, "f", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "s",
        nullptr, "oe", nullptr, "z", nullptr,
        // 0x90
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        "s", nullptr, "oe", nullptr, "z", "y",
        // 0xA0
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        "a", nullptr, nullptr, nullptr, nullptr, nullptr,
        // 0xB0
        nullptr, nullptr, "2", "3", nullptr, nullptr, nullptr, nullptr, nullptr, "1", "o", nullptr,
        nullptr, nullptr, nullptr, nullptr,
        // 0xC0
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
        // 0xD0
        "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "ss",
        // 0xE0
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
        // 0xF0
        "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "y"};
    return table[b - 0x80];
}

} // namespace

// ASCII capitals are lowered here and other ASCII bytes are kept. A high byte with a folded text
// is replaced by that text, which may be two letters, so the key can be longer than the text.
void appendSearchKey(std::string& key, std::string_view text) {
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            key.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : c);
        } else if (const char* folded = foldedHigh(b)) {
            key += folded;
        } else {
            key.push_back(c);
        }
    }
}

std::string searchKey(std::string_view text) {
    std::string key;
    // Only a first guess: two-letter folds make the key grow past it.
    key.reserve(text.size());
    appendSearchKey(key, text);
    return key;
}
