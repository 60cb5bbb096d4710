/*
 * Tests the list and combo controls, and how controls report changes to the back end, using the
 * scripted back end. The Lists fixture builds one form with one list box, and every case refills
 * it through Fill, so cases that share the fixture start from the same items and selection.
 * Against that list the tests check how the selection follows insertions and removals, the errors
 * for indexes out of range, case-blind find messages sent to the list's handle, and the horizontal
 * extent. A counting back end then checks that every setter reports a new value exactly once and
 * stays silent when the value is repeated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ListItems.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "forms/Form.h"
#include "forms/scripted/ScriptedBackend.h"
#include "platform/Errors.h"

namespace forms {
namespace {

// Members are built in declaration order: the form needs the back end, and the list reference is
// added to the form, so these three must stay in this order.
class Lists : public ::testing::Test {
protected:
    // Fills the list with the items and selects one.
    void Fill(const std::vector<std::string>& items, int selected) {
        // Clearing first makes each loop case start from exactly these items, whatever the case
        // before it inserted or removed.
        list.Clear();
        AddItems(list, items);
        // An index of -1 selects nothing; the tests below use it as the empty selection.
        list.SetListIndex(selected);
    }

    // Sends the message to the list's handle, as another window would, with the text's address as
    // the last argument; the answer is the index found, or kLbErr when there is none.
    intptr_t Find(uint32_t message, int start, const char* text) {
        return SendControlMessage(list.hWnd(), message, start, reinterpret_cast<intptr_t>(text));
    }

    ScriptedBackend backend;
    Form form{backend, "Main", 300, 300};
    ListBox& list = form.Add<ListBox>("List", {0, 0, 100, 100});
};

// The selection follows its item, not its index. For example, from a b c with b at 1, inserting x
// at 1 pushes b to 2, so 2 is expected; inserting at 2 leaves b at 1. Removing the selected item
// leaves no selection.
TEST_F(Lists, TheSelectionStaysOnItsItemWhenItemsComeAndGo) {
    struct Case {
        std::string change;
        std::function<void(ListBox&)> apply;
        std::vector<std::string> items;
        int selected;
    };
    // Before each change: a b c with b selected.
    const std::vector<Case> cases = {
        {"insert before", [](ListBox& l) { l.AddItem("x", 0); }, {"x", "a", "b", "c"}, 2},
        {"insert at it", [](ListBox& l) { l.AddItem("x", 1); }, {"a", "x", "b", "c"}, 2},
        {"insert after", [](ListBox& l) { l.AddItem("x", 2); }, {"a", "b", "x", "c"}, 1},
        {"append", [](ListBox& l) { l.AddItem("x"); }, {"a", "b", "c", "x"}, 1},
        {"remove before", [](ListBox& l) { l.RemoveItem(0); }, {"b", "c"}, 0},
        {"remove it", [](ListBox& l) { l.RemoveItem(1); }, {"a", "c"}, -1},
        {"remove after", [](ListBox& l) { l.RemoveItem(2); }, {"a", "b"}, 1},
        {"clear", [](ListBox& l) { l.Clear(); }, {}, -1},
    };
    // Each case refills the list and reselects b, so no case depends on what an earlier one
    // changed.
    for (const auto& c : cases) {
        Fill({"a", "b", "c"}, 1);
        c.apply(list);
        EXPECT_EQ(ItemsOf(list), c.items) << c.change;
        EXPECT_EQ(list.ListIndex(), c.selected) << c.change;
    }

    // With nothing selected, inserting at the top selects nothing.
    Fill({"a", "b"}, -1);
    // The -1 selection is not shifted by an insertion above it; it stays -1 rather than becoming
    // 0.
    list.AddItem("x", 0);
    EXPECT_EQ(list.ListIndex(), -1);
}

// Adding and removing at a bad index fail with kErrInvalidCall, while List and SetListIndex fail
// with their own numbers, 381 and 380. In every case the failed call must leave the items and the
// selection as they were.
TEST_F(Lists, IndexesOutsideTheListFailWithTheirOwnErrors) {
    struct Case {
        std::string call;
        std::function<void()> action;
        int error;
    };
    const std::vector<Case> cases = {
        {"AddItem at -1", [this] { list.AddItem("x", -1); }, platform::kErrInvalidCall},
        {"AddItem past the end", [this] { list.AddItem("x", 3); }, platform::kErrInvalidCall},
        {"RemoveItem -1", [this] { list.RemoveItem(-1); }, platform::kErrInvalidCall},
        {"RemoveItem at the count", [this] { list.RemoveItem(2); }, platform::kErrInvalidCall},
        {"List -1", [this] { list.List(-1); }, 381},
        {"List at the count", [this] { list.List(2); }, 381},
        {"ListIndex -2", [this] { list.SetListIndex(-2); }, 380},
        {"ListIndex at the count", [this] { list.SetListIndex(2); }, 380},
    };
    for (const auto& c : cases) {
        Fill({"a", "b"}, 0);
        // ErrorNumberOf runs the action and yields the number of the error it raised, which is
        // compared with the expected one.
        EXPECT_EQ(ErrorNumberOf(c.action), c.error) << c.call;
        EXPECT_EQ(ItemsOf(list), (std::vector<std::string>{"a", "b"})) << c.call;
        EXPECT_EQ(list.ListIndex(), 0) << c.call;
    }

    // The valid edges, as against the failing ones above: inserting at the count (2) appends, and
    // -1 is allowed for the selection although -2 fails.
    Fill({"a", "b"}, 1);
    list.AddItem("c", 2);  // the end itself is a place to insert
    list.SetListIndex(-1);
    EXPECT_EQ(ItemsOf(list), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.ListIndex(), -1);
}

// Each search begins at the item after start, or at the top when start is -1, wraps past the end,
// and finishes on the start item itself. For example, from 4 for "alp" there is nothing after 4,
// so the search wraps to Beta, which does not match, and finds alpha at 1. FindString matches a
// prefix and FindStringExact the whole text, both ignoring case.
TEST_F(Lists, FindSearchesAfterTheStartAndWrapsAroundIgnoringCase) {
    Fill({"Beta", "alpha", "ALPHABET", "gamma", "Alpha"}, -1);
    struct Case {
        uint32_t message;
        int start;
        const char* text;
        intptr_t found;
    };
    const std::vector<Case> cases = {
        {kLbFindString, -1, "alp", 1},  // from the top
        {kLbFindString, 1, "alp", 2},   // from the item after the start
        {kLbFindString, 2, "ALP", 4},
        {kLbFindString, 4, "alp", 1},   // wraps past the end
        {kLbFindString, 3, "beta", 0},  // wraps to the first item
        {kLbFindString, 0, "beta", 0},  // and on to the start item itself
        {kLbFindString, -1, "delta", kLbErr},
        {kLbFindStringExact, -1, "alpha", 1},
        {kLbFindStringExact, 1, "alpha", 4},  // ALPHABET only begins with it
        {kLbFindStringExact, -1, "alp", kLbErr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Find(c.message, c.start, c.text), c.found)
            << std::hex << c.message << std::dec << " from " << c.start << " for " << c.text;
    }

    // An empty list finds nothing, even for a one-letter prefix searched from the top.
    list.Clear();
    EXPECT_EQ(Find(kLbFindString, -1, "a"), kLbErr);
}

TEST_F(Lists, HorizontalExtentIsSetByMessage) {
    // The message answers 0 and sets the value that HorizontalExtent reads back.
    EXPECT_EQ(SendControlMessage(list.hWnd(), kLbSetHorizontalExtent, 640, 0), 0);
    EXPECT_EQ(list.HorizontalExtent(), 640);
}

// The combo box's find messages follow the list's rules. From 1 for "ARS", the next item,
// "arsenal", matches ignoring case, giving 2; exact from 2 for "arsenal" wraps past the end to
// "Arsenal" at 0.
TEST(ComboBoxes, FindSearchesTheItemsLikeAList) {
    ScriptedBackend backend;
    Form form(backend, "Main", 100, 100);
    ComboBox& combo = form.Add<ComboBox>("Teams", {0, 0, 100, 20});
    AddItems(combo, {"Arsenal", "Aston Villa", "arsenal"});
    const auto find = [&](uint32_t message, int start, const char* text) {
        return SendControlMessage(combo.hWnd(), message, start, reinterpret_cast<intptr_t>(text));
    };
    EXPECT_EQ(find(kCbFindString, -1, "as"), 1);
    EXPECT_EQ(find(kCbFindString, 1, "ARS"), 2);
    EXPECT_EQ(find(kCbFindStringExact, 0, "ARSENAL"), 2);
    EXPECT_EQ(find(kCbFindStringExact, 2, "arsenal"), 0);
    EXPECT_EQ(find(kCbFindStringExact, -1, "Aston"), kCbErr);
    EXPECT_EQ(combo.List(1), "Aston Villa");
}

// A back end that counts the changes the form tells it of, control by control.
class CountingBackend : public ScriptedBackend {
public:
    // Form-level changes come with a null control, so those are counted under nullptr; a control
    // that was never reported reads as 0 through operator[].
    void FormChanged(Form&, const Control* control) override { ++changes[control]; }
    std::map<const Control*, int> changes;
};

// Every change of what shows is told to the back end, also after Show; setting the value a
// control already has tells it nothing, since each costs the window a repaint (the mouse sets
// the same picture and colour on each move).
TEST(ControlChanges, OnlyANewValueIsToldToTheBackEnd) {
    // A 1x1 picture decoded from a generated BMP, set on both the image and the form.
    const Picture picture = Picture::Decode(test::MakeBmp(1, 1, Color{1, 2, 3}));
    CountingBackend backend;
    Form form{backend, "Main", 300, 300};
    Label& label = form.Add<Label>("Label", {0, 0, 50, 20});
    Image& image = form.Add<Image>("Image", {0, 20, 50, 20});
    TextBox& text = form.Add<TextBox>("Text", {0, 40, 50, 20});
    CommandButton& button = form.Add<CommandButton>("Button", {0, 60, 50, 20});
    ListBox& list = form.Add<ListBox>("List", {0, 80, 50, 50});
    // The item makes SetListIndex(0) a valid call, and showing the form comes first because only a
    // shown form reports changes to its back end.
    list.AddItem("a");
    form.Show();
    struct Case {
        std::string setter;
        const Control* control;
        std::function<void()> set;
    };
    const std::vector<Case> cases = {
        {"Label caption", &label, [&] { label.SetCaption("Path"); }},
        {"Label fore colour", &label,
         [&] {
             label.SetForeColor({255, 0, 0});
         }},
        {"Label font", &label,
         [&] {
             label.SetFont({"Tahoma", 12, true});
         }},
        {"Image picture", &image, [&] { image.SetPicture(picture); }},
        {"Image place", &image,
         [&] {
             image.SetPlace({5, 25, 40, 10});
         }},
        {"TextBox text", &text, [&] { text.SetText("C:\\"); }},
        {"TextBox back colour", &text,
         [&] {
             text.SetBackColor({255, 255, 0});
         }},
        {"TextBox enabled", &text, [&] { text.SetEnabled(false); }},
        {"Button caption", &button, [&] { button.SetCaption("OK"); }},
        {"List index", &list, [&] { list.SetListIndex(0); }},
        {"Image stretch", &image, [&] { image.SetStretch(true); }},
        {"Image border", &image, [&] { image.SetBorder(true); }},
        {"Control tooltip", &label, [&] { label.SetToolTip("Open"); }},
        {"Control pointer", &label, [&] { label.SetMouseCursor(Cursor::Hand); }},
        {"Form caption", nullptr, [&] { form.SetCaption("Main"); }},
        {"Form back colour", nullptr,
         [&] {
             form.SetBackColor({1, 2, 3});
         }},
        {"Form font", nullptr,
         [&] {
             form.SetFont({"Tahoma", 8, false});
         }},
        {"Form background", nullptr, [&] { form.SetBackgroundPicture(picture); }},
        {"Form icon", nullptr, [&] { form.SetIcon(picture); }},
        {"Form borderless", nullptr, [&] { form.SetBorderless(true); }},
        {"Form tool window", nullptr, [&] { form.SetToolWindow(true); }},
    };
    // Each setter runs twice: the first call sets a new value and must be reported once, and the
    // second repeats the same value and must add nothing, so the count is 1. Clearing the map
    // first keeps the counts per case.
    for (const Case& c : cases) {
        backend.changes.clear();
        c.set();
        c.set();
        EXPECT_EQ(backend.changes[c.control], 1) << c.setter;
    }
}

}  // namespace
}  // namespace forms
