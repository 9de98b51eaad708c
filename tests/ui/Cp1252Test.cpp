/*
 * Checks the conversion between Windows-1252 bytes and QString: all 256 bytes map to distinct
 * characters and back, and a character outside the code page becomes "?".
 */
#include "ui/Cp1252.h"

#include <gtest/gtest.h>
#include <set>

TEST(Cp1252, EveryByteMapsToItsOwnCharacterAndBack) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    std::set<char16_t> seen;
    for (QChar c : text) seen.insert(c.unicode());
    EXPECT_EQ(seen.size(), 256u);
    EXPECT_EQ(toCp1252(text), all);
}

TEST(Cp1252, KnownCharacters) {
    EXPECT_EQ(fromCp1252("\xe8\x80\x9c"), QString::fromUtf8("è€œ"));
    EXPECT_EQ(toCp1252(QString::fromUtf8("Perché €")), "Perch\xe9 \x80");
    EXPECT_EQ(toCp1252(QString::fromUtf8("Ω")), "?");
}
