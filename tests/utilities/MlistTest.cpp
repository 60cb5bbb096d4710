/*
 * Tests the list-box helpers against a scripted forms back end: moving the selected item up or
 * down, searching for a whole item, removing duplicates and equal neighbours, fitting the
 * horizontal scroll extent, and saving items to a file. Most tests share a fixture that builds a
 * back end, a form on it and one list box. Each case clears and refills the list so no case sees
 * another's items. The scroll-width tests build a form on a back end of their own so they can fix
 * the measured width, and the save tests run once for each of the two save routines.
 */
#include "utilities/Mlist.h"

#include <gtest/gtest.h>

#include "ListItems.h"
#include "TestSupport.h"
#include "forms/Form.h"
#include "forms/scripted/ScriptedBackend.h"
#include "platform/Errors.h"
#include "platform/Text.h"

namespace {

using Items = std::vector<std::string>;

class ListTest : public ::testing::Test {
protected:
    forms::ScriptedBackend ui;
    // Members are built in declaration order, so the back end exists before the form that takes
    // it, and the form exists before the list added to it.
    forms::Form form{ui, "F", 100, 100};
    forms::ListBox& list = form.Add<forms::ListBox>("List1", {0, 0, 50, 50});
};

// One row of a move table: the selection before the call, then the items and the selection
// expected after it.
struct MoveCase {
    int selected;
    Items after;
    int selectedAfter;
};

TEST_F(ListTest, ListMoveUpMovesTheSelectedItemAndKeepsItSelected) {
    // Trace for selected 2: the helper reads "C", inserts it at 1 (A C B C), removes index 3 (A C
    // B) and selects 1; -1 and 0 leave the list and the selection unchanged.
    const MoveCase cases[] = {
        {-1, {"A", "B", "C"}, -1},
        {0, {"A", "B", "C"}, 0},
        {1, {"B", "A", "C"}, 0},
        {2, {"A", "C", "B"}, 1},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.selected);
        list.Clear();
        AddItems(list, {"A", "B", "C"});
        list.SetListIndex(c.selected);
        EXPECT_EQ(ListMoveUp(list), 0);
        EXPECT_EQ(ItemsOf(list), c.after);
        EXPECT_EQ(list.ListIndex(), c.selectedAfter);
    }
}

TEST_F(ListTest, ListMoveDownMovesTheSelectedItemAndKeepsItSelected) {
    // Selected 0: "A" is inserted at 2 (A B A C), index 0 is removed (B A C) and the selection
    // moves to 1. The last item is left to the next test, since it throws.
    const MoveCase cases[] = {
        {-1, {"A", "B", "C"}, -1},
        {0, {"B", "A", "C"}, 1},
        {1, {"A", "C", "B"}, 2},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.selected);
        list.Clear();
        AddItems(list, {"A", "B", "C"});
        list.SetListIndex(c.selected);
        EXPECT_EQ(ListMoveDown(list), 0);
        EXPECT_EQ(ItemsOf(list), c.after);
        EXPECT_EQ(list.ListIndex(), c.selectedAfter);
    }
}

TEST_F(ListTest, ListMoveDownOnTheLastItemThrowsAndLeavesTheList) {
    AddItems(list, {"A", "B", "C"});
    list.SetListIndex(2);
    // Inserting at index 4 of a three-item list lies past the end, so the throw comes before the
    // removal and neither the items nor the selection change.
    EXPECT_THROW(ListMoveDown(list), platform::RuntimeError);
    EXPECT_EQ(ItemsOf(list), (Items{"A", "B", "C"}));
    EXPECT_EQ(list.ListIndex(), 2);
}

TEST_F(ListTest, ListContainsFindsAWholeItemIgnoringCase) {
    struct ContainsCase {
        std::string text;
        int16_t expected;
    };
    // "" gives 0 before any search, even though an empty item exists. "alp" and "BETA" give 0
    // because only a whole item matches, while "ALPHA" and "beta gamma" match with case ignored.
    // "first" matches item 0, which the wrapped search reaches last.
    const ContainsCase cases[] = {
        {"", 0},     {"first", -1},  {"ALPHA", -1}, {"alp", 0}, {"beta gamma", -1},
        {"BETA", 0}, {"missing", 0},
    };
    AddItems(list, {"first", "", "alpha", "Beta Gamma"});
    for (const ContainsCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(ListContains(&list, text), c.expected);
        // Plain ASCII comes back from the system unchanged, so the caller's text must too.
        EXPECT_EQ(text, c.text);
    }
}

// As for every search of a list control: the text comes back into the caller's variable as
// the system code page holds it ("Łx" as "Lx" on Windows; Linux's UTF-8 holds it whole).
TEST_F(ListTest, ListContainsWritesTheTextAsTheSystemSawItBack) {
#ifdef _WIN32
    const std::string seen = "Lx";
#else
    const std::string seen = "\xC5\x81x";
#endif
    AddItems(list, {"Lx"});
    std::string text = "\xC5\x81x";
    ListContains(&list, text);
    EXPECT_EQ(text, seen);
}

TEST_F(ListTest, ListContainsGivesZeroWithoutAListBoxOrItems) {
    auto& combo = form.Add<forms::ComboBox>("Combo1", {0, 0, 50, 20});
    combo.AddItem("item");
    auto& label = form.Add<forms::Label>("Label1", {0, 0, 50, 20});
    std::string text = "item";
    // The fixture's list is empty here, so it finds nothing. The combo box holds "item" but is not
    // a list box, and neither the label nor the null pointer is one.
    EXPECT_EQ(ListContains(&list, text), 0);
    EXPECT_EQ(ListContains(&combo, text), 0);
    EXPECT_EQ(ListContains(&label, text), 0);
    EXPECT_EQ(ListContains(nullptr, text), 0);
}

struct RemovalCase {
    Items before;
    Items after;
};

// Runs each before/after pair through the given removal routine on a freshly refilled list.
void ExpectRemovals(forms::ListBox& list, void (*remove)(forms::ListBox&),
                    const std::vector<RemovalCase>& cases) {
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.before));
        list.Clear();
        AddItems(list, c.before);
        remove(list);
        EXPECT_EQ(ItemsOf(list), c.after);
    }
}

TEST_F(ListTest, ListRemoveDuplicatesKeepsTheFirstOfEachText) {
    // Comparison counts case, so "P" and "p" both stay. In the first row the later "P" goes at "P"
    // (P Q p Q), then the last "Q" goes at "Q" (P Q p).
    ExpectRemovals(list, ListRemoveDuplicates,
                   {
                       {{"P", "Q", "P", "p", "Q"}, {"P", "Q", "p"}},
                       {{"", "", ""}, {""}},
                       {{"A", "A", "A", "B", "A"}, {"A", "B"}},
                       {{"A", "B"}, {"A", "B"}},
                       {{}, {}},
                   });
}

TEST_F(ListTest, ListRemoveRepeatedRemovesEqualNeighboursInPairs) {
    // Each equal pair is removed together and the scan does not step back. Once "X X" goes from "A
    // X X A", the index already stands at the second "A" with no neighbour after it, so both "A"
    // stay. Three "X" lose one pair and keep one.
    ExpectRemovals(list, ListRemoveRepeated,
                   {
                       {{"X", "X", "Y"}, {"Y"}},
                       {{"X", "X", "X"}, {"X"}},
                       {{"X", "X", "X", "X"}, {}},
                       {{"Y", "X", "X", "Z"}, {"Y", "Z"}},
                       {{"X", "x"}, {"X", "x"}},
                       {{"P", "Q", "P"}, {"P", "Q", "P"}},
                       {{"A", "X", "X", "A"}, {"A", "A"}},
                       {{}, {}},
                   });
}

TEST_F(ListTest, ListFitScrollWidthMeasuresTheLongestItemAndABlank) {
    struct WidthCase {
        Items items;
        int pixels;
    };
    // The scripted back end measures 7 pixels for every byte.
    const WidthCase cases[] = {
        {{"abc", "xyz"}, 28},
        {{"a", "abcd", "wxyz", "ab"}, 35},
        {{"\xC3\xA9\xC3\xA9", "abc"}, 28},
        {{}, 7},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.items));
        list.Clear();
        AddItems(list, c.items);
        ListFitScrollWidth(list);
        EXPECT_EQ(list.HorizontalExtent(), c.pixels);
    }
}

// Measures every text at one set width and remembers the last text measured.
class FixedWidthBackend : public forms::ScriptedBackend {
public:
    double width = 0;
    // The last text measured, so a test can see which item ListFitScrollWidth picked.
    std::string measured;
    double TextWidthTwips(const forms::Font&, const std::string& text) override {
        measured = text;
        return width;
    }
};

TEST(ListFitScrollWidthTest, PicksTheFirstItemWithTheMostCharacters) {
    struct PickCase {
        Items items;
        std::string measured;
    };
    // Ties go to the first item, because only a strictly greater count replaces it: "abc" beats
    // the later "xyz", but "xyz" beats the later "abc". Empty items never beat the zero start, so
    // only the blank is measured.
    const PickCase cases[] = {
        {{"abc", "xyz", "ab"}, "abc "},
        {{"ab", "xyz", "abc"}, "xyz "},
        {{"\xC3\xA9\xC3\xA9", "abc"}, "abc "},
        {{"", ""}, " "},
        {{}, " "},
    };
    FixedWidthBackend ui;
    forms::Form form(ui, "F", 100, 100);
    auto& list = form.Add<forms::ListBox>("List1", {0, 0, 50, 50});
    for (const PickCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.items));
        list.Clear();
        AddItems(list, c.items);
        ListFitScrollWidth(list);
        EXPECT_EQ(ui.measured, c.measured);
    }
}

TEST(ListFitScrollWidthTest, RoundsHalvesToEvenAndDropsWhatIsLeftOfAPixel) {
    struct RoundCase {
        double twips;
        int pixels;
    };
    // The cases fit 15 twips to a pixel. 44.5 rounds to the even 44, and 44/15 gives 2; 45.5
    // rounds to 46 and gives 3; 104.9 rounds to 105 and gives 7.
    const RoundCase cases[] = {
        {0, 0}, {14.5, 0}, {15.5, 1}, {29.4, 1}, {29.6, 2}, {44.5, 2}, {45.5, 3}, {104.9, 7},
    };
    FixedWidthBackend ui;
    forms::Form form(ui, "F", 100, 100);
    auto& list = form.Add<forms::ListBox>("List1", {0, 0, 50, 50});
    // One item, so every case measures the same text and only the returned width changes.
    list.AddItem("item");
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.twips);
        ui.width = c.twips;
        ListFitScrollWidth(list);
        EXPECT_EQ(list.HorizontalExtent(), c.pixels);
    }
}

using SaveRoutine = void (*)(const std::string&, const forms::ListBox&);

// Parameterised by the save routine, so each save test runs against both entry points.
class ListSaveTest : public ListTest, public ::testing::WithParamInterface<SaveRoutine> {};

TEST_P(ListSaveTest, WritesEveryItemAsACrLfLineReplacingTheFile) {
    struct SaveCase {
        Items items;
        std::string written;
    };
    const SaveCase cases[] = {
        {{"A", "", "B"}, "A\r\n\r\nB\r\n"},
        {{"\xC3\xA9t\xC3\xA9"}, "\xC3\xA9t\xC3\xA9\r\n"},
        {{}, ""},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.items));
        TempFolder folder;
        // Earlier content in place shows that the save replaces the file rather than appending to
        // it.
        WriteFile(folder / "list.txt", "earlier content\r\n");
        list.Clear();
        AddItems(list, c.items);
        GetParam()(folder / "list.txt", list);
        // Every item, empty ones too, ends in CR LF, and an empty list leaves the file empty. The
        // expected bytes pass through the same code-page conversion as the saved items.
        EXPECT_EQ(ReadFile(folder / "list.txt"), platform::ToSystemCodePage(c.written));
        EXPECT_EQ(ItemsOf(list), c.items);
    }
}

TEST_P(ListSaveTest, CreatesNothingAndReportsNothingWhenTheFileCannotBeOpened) {
    TempFolder folder;
    AddItems(list, {"A"});
    // The save neither throws nor creates the missing folder to hold the file.
    EXPECT_NO_THROW(GetParam()(folder / "missing/list.txt", list));
    EXPECT_FALSE(PathExists(folder / "missing"));
    EXPECT_NO_THROW(GetParam()("", list));
}

// A FIFO (a named pipe on Windows) in the file's place holds nobody.
TEST_P(ListSaveTest, LeavesAFifoAlone) {
    TempFolder folder;
    ScopedFifo fifo(folder / "list.txt");
    AddItems(list, {"A"});
    // Passes only if the save returns without blocking on the FIFO.
    EXPECT_TRUE(EndsWithoutWaitingOn(fifo, [&] { GetParam()(fifo.path(), list); }));
}

INSTANTIATE_TEST_SUITE_P(BothEntryPoints, ListSaveTest,
                         ::testing::Values(&ListSaveToFile, &ListSaveToFile2),
                         [](const auto& entry) {
                             return entry.param == &ListSaveToFile ? "ListSaveToFile"
                                                                   : "ListSaveToFile2";
                         });

}  // namespace
