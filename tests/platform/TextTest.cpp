/*
 * Checks the text helpers on UTF-8 names: byte-exact conversion to and from the system code page
 * outside Windows, plus case-insensitive comparison, prefix test and wildcard matching. Table
 * cases run in a loop, and each failure reports its own pair.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

#ifndef _WIN32
// Linux names files in UTF-8 and passes every byte through.
TEST(TextTest, SystemCodePageKeepsEveryByte) {
    const std::string bytes = "caf\xC3\xA9 \xFF\xC3 end";
    // Outside Windows both conversions must give back the input byte for byte.
    EXPECT_EQ(ToSystemCodePage(bytes), bytes);
    EXPECT_EQ(FromSystemCodePage(bytes), bytes);
}
#endif

// Case folds per letter, not per byte. An invalid byte equals only itself, a cut sequence never
// equals the whole letter, a Latin-1 byte never equals the UTF-8 letter, and a length difference
// fails.
TEST(TextTest, EqualsIgnoreCase) {
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"FIFA.EXE", "fifa.exe", true},
        {"\xC3\x84"
         "BC",
         "\xC3\xA4"
         "bc",
         true},                          // ÄBC and äbc
        {"\xCE\xA3", "\xCF\x83", true},  // Σ and σ
        {"\xD0\x96", "\xD0\xB6", true},  // Ж and ж
        {"fifa.exe", "fifa.ex", false},
        {"fifa.ex", "fifa.exe", false},
        {"a\xFF", "a\xFF", true},  // an invalid byte equals itself
        {"a\xFF", "a\xFE", false},
        {"\xC3", "\xC3\xA4", false},  // a cut sequence is not the letter
        {"\xC3\xA4", "\xC3\x84", true},
        {"\xE4", "\xC3\xA4", false},  // a Latin-1 byte is not the UTF-8 letter
        {"", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

// The prefix is matched letter by letter, so the prefix cut inside a letter on the last line
// fails.
TEST(TextTest, StartsWithIgnoreCase) {
    EXPECT_TRUE(StartsWithIgnoreCase("KORVIX01.LOG", "korvix"));
    EXPECT_TRUE(StartsWithIgnoreCase("\xC3\x84rger", "\xC3\xA4"));
    EXPECT_TRUE(StartsWithIgnoreCase("anything", ""));
    EXPECT_FALSE(StartsWithIgnoreCase("korv", "korvix"));
    EXPECT_FALSE(StartsWithIgnoreCase("\xC3\xA4", "\xC3"));
}

// '*' takes any run, the empty one included, and '?' takes one whole letter. '*.*' also matches
// names with no dot, and 'fifa.*' matches plain 'fifa'. The long case has no 'c' at the end and
// must still come back false.
TEST(TextTest, MatchesPattern) {
    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"KORVIX01.LOG", "korvix*.log", true},
        {"korvix.log", "korvix*.log", true},
        {"korvix01.txt", "korvix*.log", false},
        {"xkorvix01.log", "korvix*.log", false},
        {"readme", "*.*", true},
        {"data0.bh", "*.*", true},
        {".hidden", "*.*", true},
        {"fifa", "fifa.*", true},
        {"fifa.exe", "fifa.*", true},
        {"fifax", "fifa.*", false},
        {"data0.bh", "data?.bh", true},
        {"data10.bh", "data?.bh", false},
        {"\xC3\x84.bh", "?.BH", true},  // "?" takes a whole letter, not one byte
        {"\xC3\xA4x", "\xC3\x84*", true},
        {"a\xFF", "a?", true},
        {"abc", "*", true},
        {"", "*", true},
        {"abc", "", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
        {"mississippi", "m*iss*pi", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
    }
}

}  // namespace
}  // namespace platform
