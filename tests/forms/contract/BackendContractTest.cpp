// The duties that forms/Backend.h states, tested against every back end through its driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "BackendDrivers.h"
#include "ListItems.h"
#include "TempFolder.h"
#include "TestPictures.h"
#include "platform/Text.h"

namespace forms::test {
namespace {

// Each colour differs from the others and from black, so every ColorAt check can tell which layer
// drew a pixel: the form's back colour, a border, a background picture's rows, or an image's
// halves.
constexpr Color kBack{240, 230, 140};
constexpr Color kBlack{0, 0, 0};
constexpr Color kTopRow{250, 20, 20};
constexpr Color kPictureBody{20, 20, 250};
constexpr Color kLeft{0, 160, 0};
constexpr Color kRight{160, 0, 160};

// Columns with x < width/2 are kLeft and the rest kRight; Halves(30, 30) gives columns 0–14 kLeft
// and 15–29 kRight, and Halves(2, 1) gives one kLeft pixel beside one kRight pixel. The stretch
// checks depend on that split.
Picture Halves(int width, int height) {
    return Picture::Decode(
        MakeBmp(width, height, [width](int x, int) { return x < width / 2 ? kLeft : kRight; }));
}

// The main form of each test: a borderless window with a button, an image, a text box and a
// list, as the program's main window has; a second form, as the About window is, with a link
// image.
template <class Driver>
class BackendContract : public ::testing::Test {
protected:
    // Only sets properties and handlers, and shows nothing, so each test decides when the windows
    // are made. The handlers capture this, and the forms that call them are members, so they never
    // outlive the counters.
    BackendContract() {
        main.SetBorderless(true);
        main.SetBackColor(kBack);
        button.onClick = [this] { ++buttonClicks; };
        other.SetToolWindow(true);
        link.onClick = [this] { ++linkClicks; };
    }
    // Some tests have already unloaded a form, or closed it, when this runs, so Unload must accept
    // a form that has no window. Unloading here means no test leaves a window behind for the next
    // one.
    ~BackendContract() override {
        other.Unload();
        main.Unload();
    }

    // Shows both forms apart from each other and from where a box or dialog comes up.
    void ShowBoth() {
        // Place comes after Show because it moves the window that Show made.
        main.Show();
        other.Show();
        driver.Place(main, 0, 0);
        driver.Place(other, 700, 560);
    }

    // Members initialise in declaration order: the driver, then ui from it, then the forms that
    // take ui, then the controls added to them. Reordering these lines would hand a form or a
    // control an unbound reference.
    Driver driver;
    Backend& ui = driver.Ui();
    Form main{ui, "Main", 300, 200};
    // Rectangles are {left, top, width, height}. The button covers x 10–89 and y 110–139, so (20,
    // 120) hits it. The frame covers 100–139 × 10–39, which the border checks below trace.
    CommandButton& button = main.Add<CommandButton>("Button", {10, 110, 80, 30});
    Image& frame = main.Add<Image>("Frame", {100, 10, 40, 30});
    TextBox& text = main.Add<TextBox>("Text", {10, 150, 150, 22});
    ListBox& list = main.Add<ListBox>("List", {200, 60, 90, 80});
    Form other{ui, "Other", 100, 60};
    Image& link = other.Add<Image>("Link", {10, 10, 60, 30});
    // The constructor's handlers bump these counters; a count that stays put shows that a click
    // was blocked or went elsewhere.
    int buttonClicks = 0;
    int linkClicks = 0;
};

// Every TYPED_TEST below runs once for each type in BackendDrivers, so the scripted back end and
// the platform's back end must meet the same expectations.
TYPED_TEST_SUITE(BackendContract, BackendDrivers);

TYPED_TEST(BackendContract, AHandlersExceptionEndsTheEventLoopAndComesOutOfRun) {
    auto& t = *this;
    // Assigning onClick replaces the counting handler set in the constructor, so buttonClicks is
    // not touched in this test.
    t.button.onClick = [] { throw std::runtime_error("handler failed"); };
    t.main.Show();
    // Delivered before the loop runs: Run throws at once.
    t.driver.Click(t.main, 20, 120);
    EXPECT_THROW(t.ui.Run(), std::runtime_error);

    // Delivered while it runs: the loop ends, with the form still shown.
    t.driver.Later([&t] { t.driver.Click(t.main, 20, 120); });
    // A normal return means the exception was lost. The catch also checks the message, so a
    // different runtime_error raised by the back end itself would fail.
    try {
        t.ui.Run();
        ADD_FAILURE() << "Run returned";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "handler failed");
    }
    // The exception ends the loop but unloads nothing, so the window is still up.
    EXPECT_TRUE(t.driver.Look(t.main).shown);
}

TYPED_TEST(BackendContract, ALostMouseCaptureReleasesThePressedControl) {
    auto& t = *this;
    // These count where moves land once the press has lost its capture.
    int buttonMoves = 0;
    int formMoves = 0;
    t.button.onMouseMove = [&buttonMoves](int, int, int, int) { ++buttonMoves; };
    t.main.onMouseMove = [&formMoves](int, int, int, int) { ++formMoves; };
    t.main.Show();
    // A plain click first proves that the button works, so a count still at 1 later means no new
    // click.
    t.driver.Click(t.main, 20, 120);
    ASSERT_EQ(t.buttonClicks, 1);

    // Another window takes the mouse between the press and the release: the release clicks
    // nothing, and the moves after it go where the pointer is.
    t.driver.Press(t.main, 20, 120);
    t.driver.TakeMouse();
    // The release is at the same point as the press, so only the lost capture can explain a
    // missing click.
    t.driver.Release(t.main, 20, 120);
    EXPECT_EQ(t.buttonClicks, 1);
    // The counters are reset after the release so that only the Move below counts. (150, 100) is
    // outside the button, which spans x 10–89, so a button that still held the mouse would take
    // that move instead of the form.
    buttonMoves = formMoves = 0;
    t.driver.Move(t.main, 150, 100);
    EXPECT_EQ(formMoves, 1);
    EXPECT_EQ(buttonMoves, 0);

    // A message box comes up between them.
    t.driver.Press(t.main, 20, 120);
    // Must be set up before MessageBox, which does not return until the box is answered. The box
    // takes the mouse the same way TakeMouse does.
    t.driver.AnswerNextBox(BoxButton::Ok);
    t.ui.MessageBox(&t.main, "Wait", kOkOnly, "Vandrel");
    t.driver.Release(t.main, 20, 120);
    EXPECT_EQ(t.buttonClicks, 1);
    buttonMoves = formMoves = 0;
    t.driver.Move(t.main, 150, 90);
    EXPECT_EQ(formMoves, 1);
    EXPECT_EQ(buttonMoves, 0);

    // A fresh press and release clicks again, so the lost capture left no pressed state behind.
    t.driver.Click(t.main, 20, 120);
    EXPECT_EQ(t.buttonClicks, 2);
}

TYPED_TEST(BackendContract, AMessageBoxBlocksEveryWindowOfTheProgramWhileItWaits) {
    auto& t = *this;
    t.ShowBoth();
    // The null owner checks that a box owned by no form blocks the windows too.
    for (Form* owner : {&t.main, &t.other, static_cast<Form*>(nullptr)}) {
        SCOPED_TRACE(owner ? owner->Name() : "no owner");
        bool waited = false;
        // whileWaiting runs while the box is up, so every click and close here must be blocked. If
        // the Close calls got through, IsLoaded would be false below.
        t.driver.AnswerNextBox(BoxButton::Yes, [&](const SeenBox&) {
            waited = true;
            t.driver.Click(t.other, 20, 20);
            t.driver.Click(t.main, 20, 120);
            t.driver.Close(t.other);
            t.driver.Close(t.main);
        });
        EXPECT_EQ(t.ui.MessageBox(owner, "Are you sure?", kYesNo | kQuestion, "Vandrel"),
                  kAnswerYes);
        EXPECT_TRUE(waited);
        // Both counters stay at 0 on every pass, because each pass clicks only while a box is up.
        EXPECT_EQ(t.linkClicks, 0);
        EXPECT_EQ(t.buttonClicks, 0);
        EXPECT_TRUE(t.other.IsLoaded());
        EXPECT_TRUE(t.main.IsLoaded());
    }
    // Once it is answered, the windows take input again.
    t.driver.Click(t.other, 20, 20);
    t.driver.Click(t.main, 20, 120);
    EXPECT_EQ(t.linkClicks, 1);
    EXPECT_EQ(t.buttonClicks, 1);
}

TYPED_TEST(BackendContract, MessageBoxesShowTheirTextIconAndButtonsAndAnswerWithTheButton) {
    auto& t = *this;
    t.main.Show();
    // Each case pairs a style and an owner with the button to press, the answer it must give, and
    // the icon and buttons the box must show. The owner alternates between main and none.
    const struct {
        int style;
        Form* owner;
        BoxButton pressed;
        int answer;
        BoxIcon icon;
        std::vector<BoxButton> buttons;
    } cases[] = {
        {kOkOnly | kInformation,
         &t.main,
         BoxButton::Ok,
         kAnswerOk,
         BoxIcon::Information,
         {BoxButton::Ok}},
        {kOkOnly | kCritical,
         nullptr,
         BoxButton::Ok,
         kAnswerOk,
         BoxIcon::Critical,
         {BoxButton::Ok}},
        {kOkOnly | kExclamation,
         &t.main,
         BoxButton::Ok,
         kAnswerOk,
         BoxIcon::Exclamation,
         {BoxButton::Ok}},
        {kYesNo | kQuestion,
         &t.main,
         BoxButton::Yes,
         kAnswerYes,
         BoxIcon::Question,
         {BoxButton::Yes, BoxButton::No}},
        {kYesNo | kExclamation,
         nullptr,
         BoxButton::No,
         kAnswerNo,
         BoxIcon::Exclamation,
         {BoxButton::Yes, BoxButton::No}},
        {kYesNo, &t.main, BoxButton::No, kAnswerNo, BoxIcon::None, {BoxButton::Yes, BoxButton::No}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        SeenBox seen;
        // The callback keeps a copy of what the box showed, which is checked after MessageBox
        // returns.
        t.driver.AnswerNextBox(c.pressed, [&seen](const SeenBox& box) { seen = box; });
        // The text holds angle brackets and non-ASCII letters; it must come back byte for byte as
        // the box shows it.
        EXPECT_EQ(t.ui.MessageBox(c.owner, "Install the <camera> in Łódź?", c.style, "Vandrel"),
                  c.answer);
        EXPECT_EQ(seen.title, "Vandrel");
        EXPECT_EQ(seen.text, "Install the <camera> in Łódź?");
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        // A box with no owner reports 0, the same as SeenBox's default.
        EXPECT_EQ(seen.owner, c.owner ? c.owner->hWnd() : 0);
    }
}

TYPED_TEST(BackendContract, TheFolderDialogBlocksEveryWindowAndGivesTheChosenFolderExactly) {
    auto& t = *this;
    const TempFolder temp;
    // The non-ASCII folder name checks that the chosen path comes back as the same UTF-8 bytes.
    const std::filesystem::path chosen =
        std::filesystem::path(temp.path()) / std::filesystem::path(u8"Łódź");
    std::filesystem::create_directory(chosen);
    // u8string may hold char8_t, so its bytes are copied into a std::string to compare with what
    // BrowseForFolder returns.
    const auto utf8 = chosen.u8string();
    const std::string folder(utf8.begin(), utf8.end());
    t.ShowBoth();

    // The clicks run while the dialog is open, and both counters must stay at 0 afterwards.
    t.driver.AnswerNextFolderDialog(folder, [&t] {
        t.driver.Click(t.other, 20, 20);
        t.driver.Click(t.main, 20, 120);
    });
    EXPECT_EQ(t.ui.BrowseForFolder(t.main, "Where is FIFA 11?"), folder);
    EXPECT_EQ(t.linkClicks, 0);
    EXPECT_EQ(t.buttonClicks, 0);

    // Cancelling must give nullopt, not an empty string.
    t.driver.AnswerNextFolderDialog(std::nullopt);
    EXPECT_EQ(t.ui.BrowseForFolder(t.main, "Where is FIFA 11?"), std::nullopt);
}

TYPED_TEST(BackendContract, TextTravelsBothWaysAndATextTheProgramSetsLeavesTheCaretAtItsEnd) {
    auto& t = *this;
    t.main.Show();
    // Type goes to the control with keyboard focus, which must be the text box once main is shown.
    t.driver.Type("Game");
    EXPECT_EQ(t.text.Text(), "Game");

    // Typing "Q" after SetText must append it. A caret left at the start would give "QC:\FIFA
    // 11\Q" shifted the other way, that is "Q" in front of the whole text.
    t.text.SetText("C:\\FIFA 11\\");
    EXPECT_EQ(t.driver.ShownText(t.text), "C:\\FIFA 11\\");
    t.driver.Type("Q");
    EXPECT_EQ(t.text.Text(), "C:\\FIFA 11\\Q");

    // With multi-byte UTF-8 letters, the typed letter must still land at the end, and the model
    // and the control must hold the same string.
    t.text.SetText("C:\\Jeux\\Łódź é");
    EXPECT_EQ(t.driver.ShownText(t.text), "C:\\Jeux\\Łódź é");
    t.driver.Type("ü");
    EXPECT_EQ(t.text.Text(), "C:\\Jeux\\Łódź éü");
    EXPECT_EQ(t.driver.ShownText(t.text), "C:\\Jeux\\Łódź éü");
}

TYPED_TEST(BackendContract, WhatTheControlsWereGivenSurvivesTheRemakingOfTheirWindows) {
    auto& t = *this;
    // The template keyword is needed because main's type depends on the fixture's template
    // parameter.
    ComboBox& combo = t.main.template Add<ComboBox>("Combo", {200, 150, 90, 22});
    AddItems(t.list, {"kx.exe", "fifa.exe"});
    AddItems(combo, {"Arsenal", "Łódź"});
    t.main.Show();
    t.text.SetText("C:\\FIFA 11\\");
    t.list.SetListIndex(1);
    // The extent is set through the handle, as a raw message would set it, and the model's
    // HorizontalExtent must follow it.
    EXPECT_EQ(SendControlMessage(t.list.hWnd(), kLbSetHorizontalExtent, 400, 0), 0);
    EXPECT_EQ(t.driver.ShownExtent(t.list), 400);
    EXPECT_EQ(t.list.HorizontalExtent(), 400);

    // Unload destroys the windows, and Show makes new ones. The new controls must be filled again
    // from the models: extent, selection, items and text.
    t.main.Unload();
    EXPECT_FALSE(t.driver.Look(t.main).shown);
    t.main.Show();
    EXPECT_EQ(t.driver.ShownExtent(t.list), 400);
    EXPECT_EQ(t.driver.ShownSelection(t.list), 1);
    EXPECT_EQ(t.driver.ShownItems(t.list), (std::vector<std::string>{"kx.exe", "fifa.exe"}));
    EXPECT_EQ(t.driver.ShownItems(combo), (std::vector<std::string>{"Arsenal", "Łódź"}));
    EXPECT_EQ(t.driver.ShownText(t.text), "C:\\FIFA 11\\");
}

// A list that lies outside the window, as the main window's process lists do, may get its
// system control only when it comes into view or its handle is asked for: it then shows all it
// was given before, and the messages sent to its handle find its items.
TYPED_TEST(BackendContract, AListOutsideTheWindowShowsWhatItWasGivenOnceItIsWanted) {
    auto& t = *this;
    // Both lists start at y = 400, below main's height of 200, so they lie outside the window.
    ListBox& asked = t.main.template Add<ListBox>("Asked", {20, 400, 60, 40});
    ListBox& moved = t.main.template Add<ListBox>("Moved", {100, 400, 60, 40});
    t.main.Show();
    // The items and the selection are given while the lists are still outside the window.
    for (ListBox* outside : {&asked, &moved}) {
        AddItems(*outside, {"kx.exe", "fifa.exe"});
        outside->SetListIndex(1);
    }
    // The find message matches a prefix, ignores case and searches the whole list from -1, so
    // "FIFA" finds "fifa.exe" at 1. Asking for asked's hWnd must bring up a control that already
    // holds its items.
    const std::string name = platform::ToSystemCodePage("FIFA");
    EXPECT_EQ(SendControlMessage(asked.hWnd(), kLbFindString, -1,
                                 reinterpret_cast<intptr_t>(name.c_str())),
              1);
    EXPECT_EQ(SendControlMessage(moved.hWnd(), kLbSetHorizontalExtent, 250, 0), 0);

    // moved's handle was already asked for when its extent was set. Moving it inside the window
    // must keep its items, selection and extent, and show it.
    moved.SetPlace({100, 100, 60, 40});
    EXPECT_EQ(t.driver.ShownItems(moved), (std::vector<std::string>{"kx.exe", "fifa.exe"}));
    EXPECT_EQ(t.driver.ShownSelection(moved), 1);
    EXPECT_EQ(t.driver.ShownExtent(moved), 250);
    EXPECT_TRUE(t.driver.ShownVisible(moved));
}

TYPED_TEST(BackendContract, ListsAndCombosAreSystemControlsInStepWithTheirModels) {
    auto& t = *this;
    ComboBox& combo = t.main.template Add<ComboBox>("Combo", {200, 150, 90, 22});
    t.main.Show();
    // Items added after Show must reach the system controls at once.
    AddItems(t.list, {"W", "fifa.exe", "Łódź"});
    combo.AddItem("Arsenal");
    EXPECT_EQ(t.driver.ShownItems(t.list), (std::vector<std::string>{"W", "fifa.exe", "Łódź"}));
    EXPECT_EQ(t.driver.ShownItems(combo), (std::vector<std::string>{"Arsenal"}));

    t.list.SetListIndex(1);
    EXPECT_EQ(t.driver.ShownSelection(t.list), 1);
    // Pick clicks item 0 as a user would, and the model must follow the control.
    t.driver.Pick(t.list, 0);
    EXPECT_EQ(t.list.ListIndex(), 0);
    // Removing the selected item leaves no selection (-1), rather than moving it to another item.
    t.list.RemoveItem(0);
    EXPECT_EQ(t.driver.ShownItems(t.list), (std::vector<std::string>{"fifa.exe", "Łódź"}));
    EXPECT_EQ(t.driver.ShownSelection(t.list), -1);

    // Enabled and visible must reach the system control for the text box as well as the list.
    EXPECT_TRUE(t.driver.ShownEnabled(t.list));
    t.list.SetEnabled(false);
    EXPECT_FALSE(t.driver.ShownEnabled(t.list));
    EXPECT_TRUE(t.driver.ShownVisible(t.list));
    t.list.SetVisible(false);
    EXPECT_FALSE(t.driver.ShownVisible(t.list));
    t.text.SetVisible(false);
    EXPECT_FALSE(t.driver.ShownVisible(t.text));
}

// The system's list and combo controls answer the find messages, with the text in the system
// code page and the items as they are, letter case ignored; each back end answers alike.
TYPED_TEST(BackendContract, FindMessagesAnswerAsTheSystemsListControlsDo) {
    auto& t = *this;
    ComboBox& combo = t.main.template Add<ComboBox>("Combo", {200, 150, 90, 22});
    // "école" and "ÉCOLE normale" differ only in letter case over their first five letters, and
    // "Łódź" and "Lodz" differ only in their accents.
    const std::vector<std::string> items = {"Beta", "école", "ÉCOLE normale", "Łódź", "Lodz"};
    AddItems(t.list, items);
    AddItems(combo, items);
    t.main.Show();
    // "Ł" outside the code page reaches the control as its look-alike, when the code page has one.
    const bool lookAlike = platform::FromSystemCodePage(platform::ToSystemCodePage("Ł")) == "L";
    // start is the index after which the search begins; -1 searches from the top, and the search
    // wraps round. {"ÉCOLE", 1} starts at 2 and finds 2. {"école", 2} skips 2, tries 3, 4 and 0,
    // and finds 1. {"beta", 3} tries 4, then wraps to 0. {"L"} finds 4, because item 3 begins with
    // "Ł" and not "L".
    const struct {
        const char* text;
        int start;
        bool whole;
        intptr_t found;
    } cases[] = {
        {"éco", -1, false, 1},
        {"ÉCOLE", 1, false, 2},
        {"école", 2, false, 1},
        {"école NORMALE", -1, true, 2},
        {"ÉCOLE", -1, true, 1},
        {"ÉCOL", -1, true, -1},
        {"beta", 3, false, 0},
        {"lodz", -1, true, 4},
        {"Ló", -1, false, -1},
        {"Łó", -1, false, lookAlike ? -1 : 3},
        {"łÓDŹ", -1, true, lookAlike ? -1 : 3},
        {"L", -1, false, 4},
        {"zz", -1, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.start));
        // bytes must outlive both sends, because its pointer is passed as the message's last
        // argument.
        const std::string bytes = platform::ToSystemCodePage(c.text);
        const auto address = reinterpret_cast<intptr_t>(bytes.c_str());
        EXPECT_EQ(SendControlMessage(t.list.hWnd(), c.whole ? kLbFindStringExact : kLbFindString,
                                     c.start, address),
                  c.found);
        EXPECT_EQ(SendControlMessage(combo.hWnd(), c.whole ? kCbFindStringExact : kCbFindString,
                                     c.start, address),
                  c.found);
    }
    // The extent message is sent again after the finds, so the searches must have left the list's
    // handle working.
    EXPECT_EQ(SendControlMessage(t.list.hWnd(), kLbSetHorizontalExtent, 250, 0), 0);
    EXPECT_EQ(t.driver.ShownExtent(t.list), 250);
}

TYPED_TEST(BackendContract, APropertySetAfterShowIsShown) {
    auto& t = *this;
    t.main.Show();
    // (5, 100) lies on the bare form, clear of every control.
    EXPECT_EQ(t.driver.ColorAt(t.main, 5, 100), kBack);

    t.main.SetBackColor({10, 20, 30});
    EXPECT_EQ(t.driver.ColorAt(t.main, 5, 100), (Color{10, 20, 30}));

    // A background picture smaller than the window: unscaled from the corner.
    t.main.SetBackgroundPicture(Picture::Decode(
        MakeBmp(40, 30, [](int, int y) { return y == 0 ? kTopRow : kPictureBody; })));
    // The 40×30 picture sits at the corner unscaled. Row 0 is kTopRow and the rest kPictureBody,
    // so (39, 29) is its last pixel, and (40, 5) and (5, 30) fall just past it on the back colour.
    EXPECT_EQ(t.driver.ColorAt(t.main, 5, 0), kTopRow);
    EXPECT_EQ(t.driver.ColorAt(t.main, 5, 1), kPictureBody);
    EXPECT_EQ(t.driver.ColorAt(t.main, 39, 29), kPictureBody);
    EXPECT_EQ(t.driver.ColorAt(t.main, 40, 5), (Color{10, 20, 30}));
    EXPECT_EQ(t.driver.ColorAt(t.main, 5, 30), (Color{10, 20, 30}));
    // Clearing the picture and restoring kBack gives the border checks a plain background.
    t.main.SetBackgroundPicture(Picture());
    t.main.SetBackColor(kBack);

    // A single-line border round the image's box.
    t.frame.SetBorder(true);
    // The frame covers x 100–139 and y 10–39; its corners and edge midpoints must be black.
    for (const auto& [x, y] : {std::pair{100, 10},
                               {139, 10},
                               {100, 39},
                               {139, 39},
                               {120, 10},
                               {100, 25},
                               {139, 25},
                               {120, 39}}) {
        EXPECT_EQ(t.driver.ColorAt(t.main, x, y), kBlack) << x << "," << y;
    }
    // Points one pixel inside and one pixel outside each edge keep the back colour, so the border
    // is exactly one pixel wide and lies inside the box.
    for (const auto& [x, y] :
         {std::pair{101, 11}, {120, 25}, {138, 38}, {99, 25}, {140, 25}, {120, 9}, {120, 40}}) {
        EXPECT_EQ(t.driver.ColorAt(t.main, x, y), kBack) << x << "," << y;
    }
    t.frame.SetBorder(false);

    // A picture cut at its box's edges, or stretched over it.
    Image& unscaled = t.main.template Add<Image>("Unscaled", {100, 50, 20, 20});
    // Halves(30, 30) in a 20×20 box at x 100 puts kLeft on x 100–114 and kRight on x 115–119. x =
    // 120 and y = 70 lie past the box, where the picture is cut.
    unscaled.SetPicture(Halves(30, 30));
    Image& stretched = t.main.template Add<Image>("Stretched", {130, 50, 20, 20});
    // Unstretched, this picture covers only (130, 50) and (131, 50), so (137, 60) shows the back
    // colour. Stretched to 20 pixels, each source pixel spans 10 columns: kLeft on x 130–139 and
    // kRight on x 140–149.
    stretched.SetPicture(Halves(2, 1));
    EXPECT_EQ(t.driver.ColorAt(t.main, 114, 60), kLeft);
    EXPECT_EQ(t.driver.ColorAt(t.main, 115, 60), kRight);
    EXPECT_EQ(t.driver.ColorAt(t.main, 119, 69), kRight);
    EXPECT_EQ(t.driver.ColorAt(t.main, 120, 60), kBack);
    EXPECT_EQ(t.driver.ColorAt(t.main, 115, 70), kBack);
    EXPECT_EQ(t.driver.ColorAt(t.main, 137, 60), kBack) << "unstretched, one pixel wide";
    stretched.SetStretch(true);
    EXPECT_EQ(t.driver.ColorAt(t.main, 131, 51), kLeft);
    EXPECT_EQ(t.driver.ColorAt(t.main, 137, 69), kLeft);
    EXPECT_EQ(t.driver.ColorAt(t.main, 142, 51), kRight);
    EXPECT_EQ(t.driver.ColorAt(t.main, 149, 69), kRight);
    // A hidden image must no longer be drawn.
    stretched.SetVisible(false);
    EXPECT_EQ(t.driver.ColorAt(t.main, 135, 60), kBack);

    // The tooltip and cursor are set after Show and must still take effect.
    t.frame.SetToolTip("Browse for the game");
    EXPECT_EQ(t.driver.ToolTipAt(t.main, 120, 25), "Browse for the game");
    t.frame.SetMouseCursor(Cursor::Hand);
    EXPECT_EQ(t.driver.CursorAt(t.main, 120, 25), Cursor::Hand);

    t.main.SetCaption("Camera installed");
    t.main.SetIcon(Picture::Decode(MakeBmp(16, 16, kLeft)));
    const WindowLook look = t.driver.Look(t.main);
    EXPECT_EQ(look.caption, "Camera installed");
    EXPECT_TRUE(look.hasIcon);
    // Changing the window's style after Show must keep the window shown.
    t.main.SetBorderless(false);
    t.main.SetToolWindow(true);
    EXPECT_EQ(t.driver.Look(t.main).kind, WindowKind::Tool);
    EXPECT_TRUE(t.driver.Look(t.main).shown);
}

TYPED_TEST(BackendContract, PointerAndTooltipFollowTheControlUnderThePointer) {
    auto& t = *this;
    t.frame.SetMouseCursor(Cursor::Hand);
    t.frame.SetToolTip("Browse for the game");
    t.main.Show();
    EXPECT_EQ(t.driver.CursorAt(t.main, 120, 25), Cursor::Hand);
    // (150, 110) is bare form, so it shows the arrow. (50, 160) is inside the text box (x 10–159,
    // y 150–171), whose own I-beam must show.
    EXPECT_EQ(t.driver.CursorAt(t.main, 150, 110), Cursor::Arrow);
    EXPECT_EQ(t.driver.CursorAt(t.main, 50, 160), Cursor::IBeam);
    EXPECT_EQ(t.driver.ToolTipAt(t.main, 120, 25), "Browse for the game");
    EXPECT_EQ(t.driver.ToolTipAt(t.main, 150, 110), "");
}

TYPED_TEST(BackendContract, MouseInputReachesTheFormsRoutingAndSystemControlsKeepTheirs) {
    auto& t = *this;
    std::vector<std::string> log;
    // Builds a handler that logs a name, the button state and the point.
    const auto record = [&log](const std::string& what) {
        return [&log, what](int pressed, int, int x, int y) {
            log.push_back(what + " " + std::to_string(pressed) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        };
    };
    t.main.onMouseDown = record("form down");
    t.main.onMouseMove = record("form move");
    t.frame.onMouseDown = record("frame down");
    t.frame.onClick = [&log] { log.push_back("frame click"); };
    t.main.Show();
    t.driver.Move(t.main, 120, 25);
    t.driver.Click(t.main, 120, 25);
    t.driver.Move(t.main, 150, 100);
    t.driver.Press(t.main, 150, 100);
    // The frame gets (20, 15), which is (120 − 100, 25 − 10), in its own coordinates. The move
    // over the frame at (120, 25) logs nothing, because a move over a control does not go to the
    // form. The form's move shows 0 because no button is down.
    EXPECT_EQ(log, (std::vector<std::string>{"frame down 1 20,15", "frame click",
                                             "form move 0 150,100", "form down 1 150,100"}));
    // Releasing ends the press, so no button stays down for the clicks below.
    t.driver.Release(t.main, 150, 100);

    log.clear();
    // The text box and the list are system controls; their clicks must not reach the form's
    // handlers.
    t.driver.Click(t.main, 50, 160);
    t.driver.Click(t.main, 240, 100);
    EXPECT_EQ(log, std::vector<std::string>{}) << "the text box and the list take their clicks";
}

TYPED_TEST(BackendContract, ClosingTheLastFormEndsRunAndItsWindowGoesWithIt) {
    auto& t = *this;
    t.main.Show();
    t.driver.Later([&t] { t.driver.Close(t.main); });
    // Closing the only form must make Run return 0 and unload the form.
    EXPECT_EQ(t.ui.Run(), 0);
    EXPECT_FALSE(t.main.IsLoaded());
    EXPECT_FALSE(t.driver.Look(t.main).shown);
    // With no form loaded, Run must return at once instead of waiting.
    EXPECT_EQ(t.ui.Run(), 0) << "no form left: at once";
}

TYPED_TEST(BackendContract, HidingOneFormAndShowingTheNextKeepsRunning) {
    auto& t = *this;
    t.main.Show();
    bool nextShown = false;
    // Later actions run in the order they were given. main is unloaded in the same action that
    // shows other, so Run must keep going. The second action then finds other shown and unloads
    // it, which ends Run.
    t.driver.Later([&t] {
        t.main.Unload();
        t.other.Show();
    });
    t.driver.Later([&t, &nextShown] {
        nextShown = t.driver.Look(t.other).shown;
        t.other.Unload();
    });
    EXPECT_EQ(t.ui.Run(), 0);
    EXPECT_TRUE(nextShown);
}

TYPED_TEST(BackendContract, WindowsShowTheirKindCaptionAndSizeCentredAndMinimize) {
    auto& t = *this;
    const struct {
        bool borderless;
        bool toolWindow;
        WindowKind kind;
    } cases[] = {{true, false, WindowKind::Borderless},
                 {false, true, WindowKind::Tool},
                 {false, false, WindowKind::Normal}};
    for (const auto& c : cases) {
        // Each pass makes its own form and unloads it before the next pass.
        Form form(t.ui, "Kind", 200, 120);
        form.SetBorderless(c.borderless);
        form.SetToolWindow(c.toolWindow);
        form.SetCaption("Settings Łódź");
        form.Show();
        const WindowLook look = t.driver.Look(form);
        EXPECT_EQ(look.kind, c.kind);
        EXPECT_EQ(look.caption, "Settings Łódź");
        // The client size equals the size the form was given, without the frame.
        EXPECT_EQ(look.clientWidth, 200);
        EXPECT_EQ(look.clientHeight, 120);
        EXPECT_TRUE(look.centred);
        EXPECT_FALSE(look.hasIcon);
        form.Unload();
    }

    t.main.Show();
    // Placing main at the corner takes it off centre.
    t.driver.Place(t.main, 0, 0);
    EXPECT_FALSE(t.driver.Look(t.main).centred);
    t.main.Unload();
    t.main.Show();
    // After Unload and Show, the window must be centred again, not put back where it was.
    EXPECT_TRUE(t.driver.Look(t.main).centred) << "a fresh window";
    t.main.SetWindowState(WindowState::Minimized);
    EXPECT_TRUE(t.driver.Look(t.main).minimized);
}

}  // namespace
}  // namespace forms::test
