/*
 * Checks how LabelLines splits a caption into the lines a label shows, using a fixed width of
 * seven pixels per character so that each expected break can be worked out by hand. One test
 * covers where lines break for a given width, and the other covers how many lines a given height
 * keeps.
 */
#include "forms/LabelLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forms {
namespace {

// Seven pixels for every character; lines 15 pixels high.
std::vector<std::string> Lines(const std::string& caption, int width, int height = 1000) {
    return LabelLines(caption, width, height, 15,
                      [](std::string_view text) { return 7.0 * static_cast<double>(text.size()); });
}

using Texts = std::vector<std::string>;

TEST(LabelLinesTest, BreaksAtBlanksOrInsideATooWideWordSoThatEachLineFits) {
    const struct {
        std::string caption;
        int width;
        Texts lines;
    } cases[] = {
        {"> Root", 100, {"> Root"}},
        {"one two three", 49, {"one two", "three"}},
        {"one two three", 48, {"one", "two", "three"}},
        {"one   two", 42, {"one", "two"}},
        {"a verylongword b", 35, {"a", "veryl", "ongwo", "rd b"}},
        {"x", 3, {"x"}},
        {"\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9", "\xC3\xA9"}},
        {"  indented word", 77, {"  indented", "word"}},
        {"one\r\ntwo\n\nthree", 200, {"one", "two", "", "three"}},
        {"", 50, {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(c.caption, c.width), c.lines) << c.caption << " in " << c.width;
    }
}

TEST(LabelLinesTest, ShowsTheLinesThatFitTheHeightAndTheFirstAlways) {
    const std::string caption = "one two three four";
    // Lines are 15 pixels high, so a height of 17 holds one line, 44 holds two (30 pixels), and 45
    // holds exactly three.
    EXPECT_EQ(Lines(caption, 35, 17), (Texts{"one"}));
    EXPECT_EQ(Lines(caption, 35, 44), (Texts{"one", "two"}));
    EXPECT_EQ(Lines(caption, 35, 45), (Texts{"one", "two", "three"}));
    // At a height of 5 not even one 15-pixel line fits, yet the first line is still kept.
    EXPECT_EQ(Lines(caption, 35, 5), (Texts{"one"}));
}

}  // namespace
}  // namespace forms
