/*
 * Checks three numeric helpers with table-driven cases. LeggiNumero reads a number leniently from
 * text, toInt16 rounds a double into 16 bits, and FormattaNumero writes a value with a given count
 * of integer and decimal places. Each table is walked in a loop that prints the failing input, so
 * a bad row names itself. The rows pin the results for empty, malformed, extreme and non-finite
 * input, where the helpers answer with zero, a clamped value or plain digits instead of infinity
 * or NaN.
 */
#include "common/Numeri.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// One input text and the double LeggiNumero must return for it; a std::string is used so a row can
// hold an embedded NUL.
struct ReadCase {
    std::string text;
    double expected;
};

TEST(LeggiNumero, ReadsLenientlyWithCommaOrPoint) {
    // The rows fix the rules. A comma reads as a decimal point, and blanks, tabs and line feeds
    // inside are skipped. Reading stops at the first character that cannot continue the number. An
    // e, E, d or D exponent needs a digit. &H and &O read hex and octal and stop at a point.
    // Anything beyond double range either way gives 0.
    const ReadCase cases[] = {
        {"12", 12},
        {" 3,5 ", 3.5},
        {"1.234,56", 1.234}, // becomes 1.234.56: the second point ends the number
        {"12,5,3", 12.5},
        {"7 mm", 7},
        {"abc", 0},
        {",", 0},
        {".", 0},
        {"", 0},
        {" ", 0},
        {"-", 0},
        {"+", 0},
        {"-3,25", -3.25},
        {"+4", 4},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"25e-2", 0.25},
        {"1D2", 100},
        {"1d-1", 0.1},
        {"2e", 2}, // an exponent without digits is not part of the number
        {"2e+x", 2},
        {"e5", 0},
        {"1 2\t3\n4", 1234}, // blanks, tabs and line feeds are ignored inside
        {"- 1 , 5", -1.5},
        {"\t\n42", 42},
        {"4\r2", 4}, // a carriage return is not ignored: it ends the number
        {"&HFF", 255},
        {"&hff", 255},
        {"&H 1 0", 16},
        {"&O17", 15},
        {"&o8", 0},
        {"&H", 0},
        {"&HFFZ", 255},
        {"&H1.5", 1},
        {"-&H10", 0},
        {"&X1", 0},
        {"0x10", 0},
        {"1e400", 0}, // too large for a double
        {"-1e400", 0},
        {"1e-400", 0},
        {"1e99999999999999999999", 0},
        {"inf", 0},
        {"nan", 0},
        {"00012", 12},
        {std::string("5\0"
                     "3",
                     3),
         5},
        {"\xe8"
         "5",
         0},
        {"5\xe8", 5},
    };
    // The brackets in the failure message make leading and trailing blanks of the failing text
    // visible.
    for (const auto& c : cases) EXPECT_EQ(LeggiNumero(c.text), c.expected) << "[" << c.text << "]";
}

TEST(LeggiNumero, NeverGivesInfinityOrNotANumber) {
    // 400 hex digits and, below, a 401-digit integer both exceed double range, so both read as 0
    // rather than infinity.
    const std::string huge = "&H" + std::string(400, 'F');
    EXPECT_EQ(LeggiNumero(huge), 0);
    EXPECT_EQ(LeggiNumero("1" + std::string(400, '0')), 0);
    // The mantissa is 1e-401 and the exponent e401 brings it back to 1, so an out-of-range part is
    // fine when the whole value is in range.
    EXPECT_DOUBLE_EQ(LeggiNumero("0." + std::string(400, '0') + "1e401"), 1);
    // Reading "-0" must give a positive zero, not a negative one.
    EXPECT_FALSE(std::signbit(LeggiNumero("-0")));
}

TEST(ToInt16, RoundsHalvesToEvenAndClamps) {
    struct Case {
        double value;
        int16_t expected;
    };
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Other
    // values go to the nearest integer. Results outside int16, infinities included, clamp to 32767
    // or -32768, and NaN gives 0. 32767.5 would round to the even 32768, which clamps back to
    // 32767.
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.4999999, 2},
        {2.5000001, 3},
        {-0.4, 0},
        {-0.6, -1},
        {7, 7},
        {32767, 32767},
        {32767.4, 32767},
        {32767.5, 32767},
        {40000, 32767},
        {-32768, -32768},
        {-32768.5, -32768},
        {-1e300, -32768},
        {std::numeric_limits<double>::infinity(), 32767},
        {-std::numeric_limits<double>::infinity(), -32768},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(toInt16(c.value), c.expected) << c.value;
}

// A negative interi asks for zero fill and a positive one for blank padding. A negative decimali
// asks for that many fixed decimals, and a positive one for at most that many, with trailing zeros
// trimmed.
struct FormatCase {
    double value;
    int16_t interi;
    int16_t decimali;
    std::string expected;
};

// Each row goes through FormattaNumero, and a failure prints all three arguments; the tests below
// differ only in their rows.
void expectFormats(std::initializer_list<FormatCase> cases) {
    for (const auto& c : cases)
        EXPECT_EQ(FormattaNumero(c.value, c.interi, c.decimali), c.expected)
            << c.value << " " << c.interi << " " << c.decimali;
}

TEST(FormattaNumero, WorkedTable) {
    // Values are cut, not rounded half-up, after a small correction. 2.95 is 0.05 below 3 and
    // shows 3, while 2.85 is 0.15 below and shows 2. 0.5 shows 0, and -0.5 keeps its sign as -0.
    expectFormats({
        {7, -2, 0, "07"},
        {7, 3, 0, "  7"},
        {12345, -2, 0, "12345"},
        {0, -2, 0, "00"},
        {2.95, 1, 0, "3"},
        {2.85, 1, 0, "2"},
        {-2.05, 1, 0, "-2"},
        {0.5, 3, 0, "  0"},
        {-0.5, 1, 0, "-0"},
        {5, 1, 2, "5"},
        {5, 1, -2, "5.00"},
        {5.1, 1, 2, "5.1"},
        {5.1, 1, -2, "5.10"},
        {3.14159, 1, 2, "3.14"},
        {-0.25, 1, -2, "-0.25"},
        {0, 1, -2, "0.00"},
    });
}

TEST(FormattaNumero, CorrectionOffsetReachesTheNextKeptDigitOnly) {
    // A reached value carries into the higher digits: 9.95 becomes 10 and 99.91 becomes 100. 99.5
    // is half a unit short and stays 99. With positive decimals the carried result is trimmed, so
    // 1.2999999999 shows 1.3.
    expectFormats({
        {9.95, 1, 0, "10"},
        {9.85, 1, 0, "9"},
        {1.2999999999, 1, 2, "1.3"},
        {1.2999999999, 1, -2, "1.30"},
        {1.2889, 1, 2, "1.28"}, // more than 0.001 short: truncated
        {1.289, 1, 2, "1.29"},  // exactly 0.001 short: reached
        {1.2991, 1, 2, "1.3"},
        {-9.95, 1, 0, "-10"},
        {-1.2999999999, 1, -2, "-1.30"},
        {0.95, 1, 0, "1"},
        {12345, 1, 0, "12345"}, // whole numbers get no offset
        {12345, 1, -3, "12345.000"},
        {99.5, 1, 0, "99"},
        {99.91, 1, 0, "100"},
    });
}

TEST(FormattaNumero, SmallAndNegativeValues) {
    // A negative value that cuts to zero keeps its minus, as -0.25 with no decimals gives -0. A
    // negative zero input prints as plain 0. 1e-300 with three fixed decimals gives zeros, never
    // exponent notation.
    expectFormats({
        {0.00001, 1, -6, "0.000010"},
        {0.00001, 1, 2, "0"},
        {-0.25, 1, 2, "-0.25"},
        {-0.25, 1, 0, "-0"},
        {-0.00001, 1, 2, "-0"},
        {-0.0, 1, 0, "0"},
        {-0.0, 1, -2, "0.00"},
        {1e-20, 1, 0, "0"},
        {1e-300, 1, -3, "0.000"},
        {-7, 4, 0, "  -7"},
        {-12345, 2, 0, "-12345"},
    });
}

TEST(FormattaNumero, ZeroFillOfANegativeValuePutsTheSignFirst) {
    // The minus sign counts toward the zero-fill width. -7 in 3 places is -07, while in 2 places
    // it needs no zero. -7.25 in 4 places is -007 before the decimals.
    expectFormats({
        {-7, -3, 0, "-07"},
        {-7, -2, 0, "-7"},
        {-0.5, -3, 0, "-00"},
        {-7.25, -4, -2, "-007.25"},
    });
}

TEST(FormattaNumero, PlainDigitsForLargeValues) {
    // Large values are written as plain digits with at most 15 significant ones, then zeros.
    // 1234567890123456789 becomes 123456789012346 followed by four zeros. 1e20 with at most 2
    // decimals gets no point.
    expectFormats({
        {1e15, 1, 0, "1000000000000000"},
        {-1e15, 1, -1, "-1000000000000000.0"},
        {1234567890123456789.0, 1, 0, "1234567890123460000"},
        {1e20, -2, 2, "100000000000000000000"},
        {123456789012.345678, 1, 3, "123456789012.346"}, // 15 significant digits
    });
    const std::string max = FormattaNumero(std::numeric_limits<double>::max(), 1, 0);
    EXPECT_EQ(max.size(), 309u);
    // The largest double has 309 integer digits: its first 15 come from the value and the 16th is
    // already padding.
    EXPECT_EQ(max.substr(0, 16), "1797693134862320");
}

TEST(FormattaNumero, NoCrashForExtremeArguments) {
    const double inf = std::numeric_limits<double>::infinity();
    // Infinities and NaN format as zero but still follow the width and decimal settings, so inf
    // with -2 and -2 gives 00.00. An interi of -32768 zero-fills to 32768 places. 32767 positive
    // decimals trim back to 0.1.
    expectFormats({
        {inf, 1, 0, "0"},
        {-inf, 1, 0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), 1, 0, "0"},
        {inf, -2, -2, "00.00"},
        {1.5, -32768, 0, std::string(32767, '0') + "1"},
        {0.1, 1, 32767, "0.1"},
    });
    // |-32768| decimals: the count's absolute value cannot be taken in 16 bits.
    const std::string longest = FormattaNumero(0.1, 1, -32768);
    // Only the first 20 characters are printed on failure, so a 32768-character text does not
    // flood the log.
    EXPECT_TRUE(longest == "0.1" + std::string(32767, '0')) << longest.substr(0, 20);
}

} // namespace
