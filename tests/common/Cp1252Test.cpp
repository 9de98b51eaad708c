/*
 * Checks the conversion of Windows-1252 program text to UTF-8 file-system names and back. Names
 * that have no form on the other side give nullopt. Also checks the test that tells real UTF-8
 * from other bytes.
 */
#include "common/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemNames, Windows1252TextAndUtf8NamesConvertBothWays) {
    struct Case {
        std::string text; // Windows-1252
        std::string name; // UTF-8
    };
    // Each case pairs a text with the name it must become, and the loop checks both directions.
    const Case cases[] = {
        {"PRESSA", "PRESSA"},
        {"PRESS\xc8", "PRESS\xc3\x88"}, // È
        {"\x80uro \x9c", "\xe2\x82\xac"
                         "uro \xc5\x93"}, // € and œ from the 0x80 row
        {"caff\xe8.TXT", "caff\xc3\xa8.TXT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textToSystemName(c.text), c.name);
        EXPECT_EQ(systemNameToText(c.name), c.text);
    }
    // A UTF-8 name with no Windows-1252 form and a byte string that is not UTF-8 both give
    // nullopt. In a message, the unconvertible character shows as a question mark.
    EXPECT_EQ(systemNameToText("\xe6\xa9\x9f.MAC"), std::nullopt) << "no Windows-1252 form";
    EXPECT_EQ(systemNameToText("PRESS\xc8"), std::nullopt) << "not UTF-8";
    EXPECT_FALSE(isUtf8("PRESS\xc8"));
    EXPECT_EQ(systemNameForMessage("\xe6\xa9\x9f.MAC"), "?.MAC");
}

TEST(SystemNames, WhatLooksLikeUtf8AndTheUndefinedBytes) {
    EXPECT_TRUE(looksLikeUtf8("perch\xc3\xa9"));
    EXPECT_FALSE(looksLikeUtf8("perch\xe9"));       // Windows-1252
    EXPECT_FALSE(looksLikeUtf8("ascii"));           // nothing to tell
    EXPECT_FALSE(looksLikeUtf8("\xc0\xaf"));        // overlong
    EXPECT_FALSE(looksLikeUtf8("\xc3"));            // cut short
    EXPECT_TRUE(looksLikeUtf8("\xf0\x9f\x98\x80")); // four bytes
    // Across the row from 0x80 to 0x9F, cp1252Defines must hold exactly for the bytes whose
    // mapping differs from the byte's own value.
    for (int b = 0x80; b <= 0x9F; ++b)
        EXPECT_EQ(cp1252Defines(static_cast<unsigned char>(b)),
                  cp1252ToUnicode(static_cast<unsigned char>(b)) != static_cast<char32_t>(b))
            << b;
}

} // namespace
