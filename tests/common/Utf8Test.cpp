#include "common/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, EveryWindows1252ByteGoesToUtf8AndBack) {
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = cp1252ToUtf8(byte);
        EXPECT_TRUE(isValidUtf8(utf8)) << b;
        EXPECT_EQ(utf8ToCp1252(utf8), byte) << b;
    }
    EXPECT_EQ(cp1252ToUtf8("\x80 \xe8 \x9f"), "\xe2\x82\xac \xc3\xa8 \xc5\xb8");
    EXPECT_FALSE(cp1252Defines(0x81));
    EXPECT_TRUE(cp1252Defines(0x80));
}

TEST(Utf8, ArgumentsAndFileNames) {
    // A character Windows-1252 lacks; text that is no UTF-8 is taken as Windows-1252 already.
    EXPECT_EQ(utf8ToCp1252("\xe2\x88\x9e"), std::nullopt);
    EXPECT_EQ(utf8ToCp1252("perch\xe9"), "perch\xe9");
    EXPECT_EQ(anyToUtf8("/tmp/\xc3\xa8"), "/tmp/\xc3\xa8");
    EXPECT_EQ(anyToUtf8("/tmp/\xe8"), "/tmp/\xc3\xa8");
}

TEST(Utf8, WhatLooksLikeUtf8) {
    EXPECT_TRUE(looksLikeUtf8("perch\xc3\xa9"));
    EXPECT_FALSE(looksLikeUtf8("perch\xe9"));       // Windows-1252
    EXPECT_FALSE(looksLikeUtf8("ascii"));           // nothing to tell
    EXPECT_FALSE(looksLikeUtf8("\xc0\xaf"));        // overlong
    EXPECT_FALSE(looksLikeUtf8("\xed\xa0\x80"));    // a surrogate
    EXPECT_FALSE(looksLikeUtf8("\xc3"));            // cut short
    EXPECT_TRUE(looksLikeUtf8("\xf0\x9f\x98\x80")); // four bytes
}

} // namespace
