/*
 * Checks the text helpers: case changes and case-blind comparisons over Windows-1252 bytes, a
 * search key that folds case and accents, and trimming of blanks and control characters. It also
 * checks cutting at a NUL, setting or removing one trailing backslash, and text replacement that
 * restarts after each change.
 */
#include "common/Text.h"

#include <gtest/gtest.h>

TEST(Text, UpperCaseIsWindows1252Aware) {
    // Test texts are Windows-1252 bytes: \xe0 is à, \xc0 is À, \xf7 is ÷, \xdf is ß.
    EXPECT_EQ(upper("pinze \xe0\xe8\xe9\xec\xf2\xf9 \x9a\x9c\x9e\xff \xf7\xdf"),
              "PINZE \xc0\xc8\xc9\xcc\xd2\xd9 \x8a\x8c\x8e\x9f \xf7\xdf");
    // \xd7 stays as it is, just as \xf7 and \xdf do under upper.
    EXPECT_EQ(lower("\xc0\xc8 AB \xd7"), "\xe0\xe8 ab \xd7");
    EXPECT_TRUE(equalsNoCase("Pinze\xe8", "PINZE\xc8"));
    EXPECT_TRUE(startsWithNoCase("pinzeup|1", "PINZE"));
    // A text shorter than the prefix never starts with it.
    EXPECT_FALSE(startsWithNoCase("PIN", "PINZE"));
}

TEST(Text, SearchKeyIgnoresCaseAndAccents) {
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {"PERCH\xc9 Perch\xe9", "perche perche"},
        {"\xc0\xc8\xcc\xd2\xd9 \xe0\xe8\xec\xf2\xf9\xe7\xf1", "aeiou aeioucn"},
        {"Stra\xdf"
         "e \x8c\x9c \xc6",
         "strasse oeoe ae"},
        {"\x8a\x9a\x8e\x9e\x9f\xff", "sszzyy"},
        {"PINZE|1'#\xb0", "pinze|1'#\xb0"}, // signs stay as they are
    };
    // Letters fold to lower case without accents, and some single bytes become two letters, as the
    // \xdf, \x8c and \xc6 rows show. Signs and digits pass through.
    for (const auto& c : cases) EXPECT_EQ(searchKey(c.text), c.key) << c.text;
    std::string reused = "x";
    // appendSearchKey adds to what the string already holds rather than replacing it.
    appendSearchKey(reused, "\xc9"
                            "A");
    EXPECT_EQ(reused, "xea");
}

TEST(Text, TagliaSpaziRemovesControlCharactersAtBothEndsOnly) {
    // The length 8 keeps the final NUL in the string. It and the \r\n are trimmed like blanks, but
    // only at the ends: the tab inside "a\tb" stays.
    EXPECT_EQ(TagliaSpazi(std::string(" \tA B\r\n\0", 8)), "A B");
    EXPECT_EQ(TagliaSpazi(std::string("\0\0", 2)), "");
    EXPECT_EQ(TagliaSpaziDestra(" A "), " A");
    EXPECT_EQ(TagliaSpaziSinistra(" A "), "A ");
    EXPECT_EQ(TagliaSpazi("a\tb"), "a\tb");
}

TEST(Text, TroncaAlNullo) {
    // Everything from the first NUL on is dropped; a text without one is returned whole.
    EXPECT_EQ(TroncaAlNullo(std::string("C:\\WIN\0junk", 11)), "C:\\WIN");
    EXPECT_EQ(TroncaAlNullo("abc"), "abc");
}

TEST(Text, SistemaBarra) {
    struct Case {
        const char* in;
        bool add;
        const char* out;
    };
    // With add false exactly one trailing backslash goes, so a doubled one leaves one. With add
    // true one is appended only when missing, and an empty text becomes a lone backslash.
    for (const Case& c : {Case{"C:\\A\\", false, "C:\\A"}, Case{"C:\\A\\", true, "C:\\A\\"},
                          Case{"C:\\A", true, "C:\\A\\"}, Case{"C:\\A\\\\", false, "C:\\A\\"},
                          Case{"", true, "\\"}, Case{"", false, ""}})
        EXPECT_EQ(SistemaBarra(c.in, c.add), c.out) << c.in << " " << c.add;
}

TEST(Text, SostituisciTesto) {
    EXPECT_EQ(SostituisciTesto("BEGINPINZE", "BEGIN", "END", true), "ENDPINZE");
    // With the last argument true, both pattern and replacement are trimmed of blanks before use.
    EXPECT_EQ(SostituisciTesto("BEGINPINZE", " BEGIN ", " END ", true), "ENDPINZE");
    // Cut to the first character when not whole.
    EXPECT_EQ(SostituisciTesto("a.b.c", ".x", ",y", false), "a,b,c");
    // Restarting from the top after each replacement.
    EXPECT_EQ(SostituisciTesto("AAB", "AB", "B", true), "B");
    // A replacement that holds the pattern must still end.
    EXPECT_EQ(SostituisciTesto("xAx", "A", "AA", true), "xAAx");
    // An empty pattern leaves the text unchanged rather than matching everywhere.
    EXPECT_EQ(SostituisciTesto("abc", "", "z", true), "abc");
}
