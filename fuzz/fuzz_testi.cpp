// Numbers, line and field splitting, value cleaning and case mapping on arbitrary bytes.
#include "FuzzSupport.h"

#include "common/FileSystem.h"
#include "common/Numeri.h"
#include "common/Text.h"
#include "paramfile/Formato.h"

#include <algorithm>
#include <cmath>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

using fuzz::check;

// Returns a copy of the text with every occurrence of the character removed.
std::string without(std::string_view text, char gone) {
    std::string kept;
    for (char c : text)
        if (c != gone) kept += c;
    return kept;
}

void lines(const std::string& bytes) {
    // The program's splitter is checked against the test's own reader of the same bytes.
    const files::TextLines text = files::splitText(bytes);
    const fuzz::Text independent = fuzz::readText(bytes);
    check(text.lines == independent.lines, "splitText: CR LF, CR and LF each end a line",
          [&] { return fuzz::show(text.lines) + "--\n" + fuzz::show(independent.lines); });
    check(text.layout.bom == independent.mark, "splitText: the mark is kept apart");
    check((text.layout.eol == "\n") == independent.lfOnly, "splitText: LF alone stays LF");
    // Joining then splitting again must give the same lines and layout, so one save cannot drift
    // into another.
    const std::string joined = files::joinText(text.lines, text.layout);
    check(joined == fuzz::expectedBytes(independent, text.lines), "joinText: the ending rule");
    const files::TextLines again = files::splitText(joined);
    check(again.lines == text.lines && again.layout == text.layout,
          "split, join, split gives the same lines");
}

void fields(const std::string& line, const std::string& separator) {
    const auto campi = splitFields(line, separator);
    // Index 0 is an empty slot; the real fields start at 1.
    check(!campi.empty() && campi[0].empty(), "splitFields: fields count from 1");
    std::string joined;
    for (size_t i = 1; i < campi.size(); ++i) {
        check(campi[i].find(separator) == std::string::npos, "splitFields: no separator inside");
        joined += (i > 1 ? separator : "") + campi[i];
    }
    // Only blanks at the ends, after a separator, and a last separator with nothing after it go.
    const std::string kept = without(joined, ' '), expected = without(line, ' ');
    // Blanks are removed on both sides, so trimmed field ends do not count; "A | B |" gives "A|B",
    // whose text plus "|" is the line without blanks.
    check(kept == expected || kept + separator == expected, "splitFields: nothing but blanks lost",
          [&] { return fuzz::show({line}); });

    std::string testo = line;
    // The outputs are filled with "stale" and -1 first, so an entry left unwritten shows up.
    std::vector<std::string> diviso(3, "stale");
    int16_t numero = -1;
    DividiCampi(testo, separator, diviso, numero);
    check(testo.empty(), "DividiCampi empties the text");
    // The count is capped at 32767 so it fits an int16_t.
    check(numero == static_cast<int16_t>(std::min<size_t>(campi.size() - 1, 32767)),
          "DividiCampi counts the fields");
    for (size_t i = 1; i < diviso.size(); ++i)
        check(diviso[i] == (i < campi.size() ? campi[i] : std::string()),
              "DividiCampi gives the fields of splitFields and empties the rest");

    const LineParts parts = splitTrailingComment(line, separator);
    // With "=" a "|" may also start the comment, so either mark must rebuild the line.
    check(parts.body + (parts.comment ? "'" + *parts.comment : "") == line ||
              (separator == "=" && parts.comment && parts.body + "|" + *parts.comment == line),
          "splitTrailingComment loses nothing");
}

void cleaning(const std::string& text) {
    const std::string clean = PulisciValore(text);
    check(clean.find('\'') == std::string::npos && clean.find('\t') == std::string::npos,
          "PulisciValore cuts at the apostrophe and the tab");
    // The cleaned value must be a prefix of the trimmed text.
    check(trimBlanks(text).compare(0, clean.size(), clean) == 0,
          "PulisciValore keeps the start of the trimmed text");

    for (const std::string& cut :
         {TagliaSpazi(text), TagliaSpaziDestra(text), TagliaSpaziSinistra(text)})
        check(text.find(cut) != std::string::npos, "TagliaSpazi keeps a part of the text");
    const std::string both = TagliaSpazi(text);
    // Bytes are taken unsigned, so characters above 127 count as visible while controls and the
    // blank do not.
    check(both.empty() || (static_cast<unsigned char>(both.front()) > 32 &&
                           static_cast<unsigned char>(both.back()) > 32),
          "TagliaSpazi leaves no control or blank at either end");
    // Text with no NUL must come back whole, since find gives npos.
    check(TroncaAlNullo(text) == text.substr(0, text.find('\0')), "TroncaAlNullo");

    const std::string up = upper(text);
    // Upper case applied twice changes nothing and keeps the length.
    check(up.size() == text.size() && equalsNoCase(up, text) && upper(up) == up,
          "upper keeps the length and the text without regard to case");
    check(lower(text).size() == text.size() && equalsNoCase(lower(text), text), "lower");
    // Half of the upper-cased text must prefix the original, e.g. "abcd" and "AB".
    check(startsWithNoCase(text, up.substr(0, up.size() / 2)), "startsWithNoCase");
}

void numbers(const std::string& text, int16_t interi, int16_t decimali) {
    const double value = LeggiNumero(text);
    check(std::isfinite(value), "LeggiNumero gives a finite number",
          [&] { return fuzz::show({text}); });
    // A leading blank must not change the number read.
    check(LeggiNumero(" " + text) == value, "LeggiNumero ignores blanks");
    // The text the files get reads back as the same number, to 15 significant digits.
    const std::string written = FormattaNumero(value, 1, 32767);
    const double back = LeggiNumero(written);
    check(std::fabs(back - value) <= std::fabs(value) * 1e-14, "FormattaNumero reads back", [&] {
        return fuzz::show({text, written});
    });
    const std::string formatted = FormattaNumero(value, interi, decimali);
    // A negative integer width counts by its size, so -5 still asks for at least 5 characters.
    check(formatted.size() >= static_cast<size_t>(std::abs(static_cast<int>(interi))),
          "FormattaNumero fills the integer part");
    const int16_t whole = toInt16(value);
    // Rounding is only checked inside the int16_t range, where no clamping applies.
    if (value > -32768 && value < 32767)
        check(std::fabs(whole - value) <= 0.5, "toInt16 rounds to the nearest",
              [&] { return fuzz::show({text}); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // Both widths may be negative, up to 40 in either direction.
    const int16_t interi = input.ConsumeIntegralInRange<int16_t>(-40, 40);
    const int16_t decimali = input.ConsumeIntegralInRange<int16_t>(-40, 40);
    // The two-character "::" checks that field splitting works with separators longer than one
    // byte.
    const std::string separator = input.PickValueInArray({"|", "=", ",", "::"});
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    lines(bytes);
    // Every line of the input goes through the field, cleaning and number checks.
    for (const std::string& line : files::splitLines(bytes)) {
        fields(line, separator);
        cleaning(line);
        numbers(line, interi, decimali);
    }
    return 0;
}
