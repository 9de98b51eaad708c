#include "common/Numeri.h"

#include "common/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Blanks, tabs and line feeds are ignored anywhere in a number, as the classic lenient reading
// does.
std::string withoutIgnoredCharacters(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') kept += c;
    return kept;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return 99;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The whole number after a &H or &O prefix; a value too large for a double gives 0.
double readWholeInBase(std::string_view digits, int base) {
    double value = 0;
    for (char c : digits) {
        const int digit = digitValue(c);
        if (digit >= base) break;
        value = value * base + digit;
    }
    return std::isfinite(value) ? value : 0;
}

// Sign, digits with at most one point, optional exponent after E or D. Only the longest leading
// part that forms a number counts; from_chars reads it without regard to the locale.
double readDecimal(std::string_view text) {
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::string number;
    bool point = false, digits = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += text[i];
    }
    if (!digits) return 0;
    if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
        const size_t first = j;
        while (j < text.size() && isDigit(text[j])) exponent += text[j++];
        if (j > first) number += exponent;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || !std::isfinite(value) || value == 0) return 0;
    return negative ? -value : value;
}

// A value in plain decimal notation: at most 15 significant digits, no exponent, no trailing
// fractional zeros.
struct PlainText {
    bool negative = false;
    std::string integer;
    std::string fraction;
};

PlainText plainText(double value) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    std::string_view text(buffer, written.ptr - buffer); // [-]d.ddddddddddddddde[+-]xx
    PlainText plain;
    plain.negative = text.front() == '-';
    if (plain.negative) text.remove_prefix(1);
    const size_t e = text.find('e');
    std::string digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty()) return {false, "0", ""};
    if (exponent >= 0) {
        const size_t width = static_cast<size_t>(exponent) + 1;
        plain.integer = digits.substr(0, std::min(width, digits.size()));
        plain.integer.append(width - plain.integer.size(), '0');
        if (digits.size() > width) plain.fraction = digits.substr(width);
    } else {
        plain.integer = "0";
        plain.fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return plain;
}

std::string padInteger(const PlainText& plain, int16_t interi) {
    const size_t width = static_cast<size_t>(std::abs(interi));
    const std::string sign = plain.negative ? "-" : "";
    const size_t used = sign.size() + plain.integer.size();
    const size_t fill = width > used ? width - used : 0;
    // Zero fill goes after the sign, so that the text still reads as the same number.
    if (interi <= 0) return sign + std::string(fill, '0') + plain.integer;
    return std::string(fill, ' ') + sign + plain.integer;
}

std::string fractionText(std::string digits, int16_t decimali) {
    const size_t count = static_cast<size_t>(std::abs(decimali));
    if (digits.size() > count) digits.resize(count);
    if (decimali == 0) return "";
    if (decimali < 0) {
        digits.append(count - digits.size(), '0');
        return "." + digits;
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits.empty() ? "" : "." + digits;
}

} // namespace

double LeggiNumero(std::string_view valore) {
    std::string text = withoutIgnoredCharacters(valore);
    std::replace(text.begin(), text.end(), ',', '.');
    if (text.size() >= 2 && text[0] == '&') {
        if (upperChar(text[1]) == 'H') return readWholeInBase(std::string_view(text).substr(2), 16);
        if (upperChar(text[1]) == 'O') return readWholeInBase(std::string_view(text).substr(2), 8);
    }
    return readDecimal(text);
}

int16_t toInt16(double valore) {
    if (std::isnan(valore)) return 0;
    constexpr double lowest = std::numeric_limits<int16_t>::min();
    constexpr double highest = std::numeric_limits<int16_t>::max();
    if (valore <= lowest) return std::numeric_limits<int16_t>::min();
    if (valore >= highest) return std::numeric_limits<int16_t>::max();
    double whole = std::floor(valore);
    const double rest = valore - whole; // exact in this range
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return static_cast<int16_t>(std::clamp(whole, lowest, highest));
}

std::string FormattaNumero(double valore, int16_t interi, int16_t decimali) {
    if (!std::isfinite(valore)) valore = 0;
    PlainText plain = plainText(valore);
    if (!plain.fraction.empty() && static_cast<int>(plain.fraction.size()) > decimali) {
        // Brings a value just short of the next kept digit up to it before the cut below.
        const double offset = std::pow(10.0, -(std::abs(static_cast<int>(decimali)) + 1));
        plain = plainText(valore < 0 ? valore - offset : valore + offset);
    }
    return padInteger(plain, interi) + fractionText(plain.fraction, decimali);
}
