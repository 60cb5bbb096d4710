/*
 * Tests Form's mouse routing, its load and unload lifetime, what it reports to its back end, the
 * window messages it handles, control handles, and control arrays. The Routing fixture logs every
 * event of the form and of two overlapping images as text lines built by Event, and Take empties
 * the log, so each step checks only its own events. The other tests build their own form on a
 * scripted or counting back end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "forms/Form.h"
#include "forms/scripted/ScriptedBackend.h"
#include "platform/Errors.h"

namespace forms {
namespace {

// One log line: who, what, button, shift, then x,y, for example "a down 4 1 2,3".
std::string Event(const std::string& who, const std::string& what, int button, int shift, int x,
                  int y) {
    return who + " " + what + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
           std::to_string(x) + "," + std::to_string(y);
}

// A form with two overlapping images, "a" below and "b" on top; every event that reaches the
// form or an image is logged.
class Routing : public ::testing::Test {
protected:
    // The form logs only presses and moves, and no handler logs releases, so a MouseUp shows up
    // only through a click.
    Routing() {
        Watch(a, "a");
        Watch(b, "b");
        form.onMouseDown = [this](int button, int shift, int x, int y) {
            log.push_back(Event("form", "down", button, shift, x, y));
        };
        form.onMouseMove = [this](int buttons, int shift, int x, int y) {
            log.push_back(Event("form", "move", buttons, shift, x, y));
        };
    }

    void Watch(Control& control, const std::string& name) {
        // The name is captured by copy because the handlers outlive Watch's argument, which is a
        // temporary made from a literal.
        control.onMouseDown = [this, name](int button, int shift, int x, int y) {
            log.push_back(Event(name, "down", button, shift, x, y));
        };
        control.onMouseMove = [this, name](int buttons, int shift, int x, int y) {
            log.push_back(Event(name, "move", buttons, shift, x, y));
        };
        control.onClick = [this, name] { log.push_back(name + " click"); };
    }

    // Takes the log so far.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    ScriptedBackend backend;
    Form form{backend, "Main", 200, 100};
    // a covers 10 to 59 and b covers 40 to 89 on both axes; in the overlap, 40 to 59, b lies on
    // top because it was added later.
    Image& a = form.Add<Image>("a", {10, 10, 50, 50});
    Image& b = form.Add<Image>("b", {40, 40, 50, 50});
    std::vector<std::string> log;
};

// Controls get coordinates relative to their own origin: (15,17) on a, whose origin is (10,10),
// arrives as 5,7. The background keeps the form's coordinates. The log shows kRightButton as 2,
// kMiddleButton as 4 and kLeftButton as 1.
TEST_F(Routing, ControlsGetTheirOwnCoordinatesAndTheBackgroundGoesToTheForm) {
    form.MouseDown(kRightButton, 3, 150, 80);
    form.MouseMove(0, 0, 151, 81);
    form.MouseUp(kRightButton, 3, 150, 80);
    EXPECT_EQ(Take(), (std::vector<std::string>{"form down 2 3 150,80", "form move 0 0 151,81"}));

    form.MouseMove(0, 4, 15, 17);
    form.MouseDown(kMiddleButton, 1, 12, 13);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a move 0 4 5,7", "a down 4 1 2,3"}));
}

TEST_F(Routing, TheTopMostVisibleEnabledControlGetsThePress) {
    struct Case {
        bool aVisible;
        bool bVisible;
        bool bEnabled;
        int x;
        int y;
        std::string expected;
    };
    // b's box ends at 40+50-1 = 89, so 89 still hits b, at 49,49, and 90 falls through to the
    // form.
    const std::vector<Case> cases = {
        {true, true, true, 45, 45, "b down 1 0 5,5"},     // the overlap: b lies on top
        {true, false, true, 45, 45, "a down 1 0 35,35"},  // a hidden b lets a have it
        {true, true, false, 45, 45, "a down 1 0 35,35"},  // so does a disabled one
        {false, false, true, 45, 45, "form down 1 0 45,45"},
        {false, true, true, 15, 15, "form down 1 0 15,15"},  // only a's part, and a hidden
        {true, true, true, 89, 89, "b down 1 0 49,49"},      // the box's last pixel
        {true, true, true, 90, 90, "form down 1 0 90,90"},   // one past it
    };
    // Every case sets all three flags, so no visibility or enabled state carries over from the
    // case before.
    for (const auto& c : cases) {
        a.SetVisible(c.aVisible);
        b.SetVisible(c.bVisible);
        b.SetEnabled(c.bEnabled);
        form.MouseDown(kLeftButton, 0, c.x, c.y);
        // The release at 0,0 is off every control, so it ends the press without a click and the
        // next case starts with nothing captured.
        form.MouseUp(kLeftButton, 0, 0, 0);
        EXPECT_EQ(Take(), std::vector<std::string>{c.expected}) << c.expected;
    }
}

// While the button is held, moves go to the pressed control even off it, in its coordinates, which
// may be negative: 150-10 gives 140 and 5-10 gives -5. After the release over b no click is
// logged, and the next move goes to b, now under the pointer.
TEST_F(Routing, APressCapturesTheControlUntilTheRelease) {
    form.MouseDown(kLeftButton, 0, 20, 20);
    form.MouseMove(kLeftButton, 0, 150, 5);  // off every control
    form.MouseMove(kLeftButton, 0, 80, 80);  // over b
    form.MouseUp(kLeftButton, 0, 80, 80);
    form.MouseMove(0, 0, 80, 80);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a down 1 0 10,10", "a move 1 0 140,-5",
                                                "a move 1 0 70,70", "b move 0 0 40,40"}));
}

TEST_F(Routing, AClickNeedsTheReleaseOverThePressedControl) {
    struct Case {
        int x;
        int y;
        bool clicked;
    };
    // Pressed on a where b does not cover it.
    const std::vector<Case> cases = {
        {30, 30, true},    // same control
        {12, 55, true},    // elsewhere on it
        {150, 80, false},  // on the background
        {45, 45, false},   // on b, which covers a there
    };
    for (const auto& c : cases) {
        // Each case presses a at 20,20, where b does not reach, and releases elsewhere; the click,
        // when there is one, is the last event logged.
        form.MouseDown(kLeftButton, 0, 20, 20);
        form.MouseUp(kLeftButton, 0, c.x, c.y);
        const auto events = Take();
        EXPECT_EQ(events.back() == "a click", c.clicked) << c.x << "," << c.y;
        EXPECT_EQ(std::count(events.begin(), events.end(), "b click"), 0);
    }

    // A control hidden while pressed is no longer under the pointer at the release.
    form.MouseDown(kLeftButton, 0, 20, 20);
    // Hiding a during the press means the release finds no a under the pointer, so no click is
    // logged after the press.
    a.SetVisible(false);
    form.MouseUp(kLeftButton, 0, 20, 20);
    EXPECT_EQ(Take(), std::vector<std::string>{"a down 1 0 10,10"});
}

TEST_F(Routing, ReleasingTheCaptureInTheHandlerCancelsCaptureAndClick) {
    // Releasing the capture inside the press handler sends the following move to the control under
    // the pointer, here the form, and the release gives no click; this handler replaces a's
    // logging one, so a's press is not logged.
    a.onMouseDown = [this](int, int, int, int) { form.ReleaseCapture(); };
    form.MouseDown(kLeftButton, 0, 20, 20);
    form.MouseMove(kLeftButton, 0, 150, 80);
    form.MouseUp(kLeftButton, 0, 20, 20);
    EXPECT_EQ(Take(), std::vector<std::string>{"form move 1 0 150,80"});
}

TEST_F(Routing, UnloadDropsTheCapture) {
    form.Show();
    form.MouseDown(kLeftButton, 0, 20, 20);
    // Unloading while pressed drops the capture: after the form is shown again, the move goes to
    // the form and the release over a gives no click.
    form.Unload();
    form.Show();
    form.MouseMove(0, 0, 150, 80);
    form.MouseUp(kLeftButton, 0, 20, 20);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a down 1 0 10,10", "form move 0 0 150,80"}));
}

TEST(FormLifetime, LoadRunsOncePerLoadAndUnloadHidesTheWindow) {
    ScriptedBackend backend;
    Form form(backend, "Main", 100, 100);
    int loads = 0;
    form.onLoad = [&] { ++loads; };

    // A second Show on a loaded form does not run onLoad again; after Unload, Load runs it again
    // but does not show the window.
    form.Show();
    form.Show();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(backend.IsShown(form));

    form.Unload();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(backend.IsShown(form));

    form.Load();
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(backend.IsShown(form));
}

TEST(FormLifetime, ALoadHandlerThatUnloadsKeepsTheFormHidden) {
    ScriptedBackend backend;
    Form form(backend, "Main", 100, 100);
    // A load handler that unloads the form leaves nothing shown after Show returns.
    form.onLoad = [&] { form.Unload(); };
    form.Show();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_TRUE(backend.Shown().empty());
}

// Counts what the form tells its back end.
class CountingBackend : public ScriptedBackend {
public:
    // Keeps the order of reports, with nullptr for changes to the form itself.
    void FormChanged(Form&, const Control* control) override { changed.push_back(control); }
    std::vector<const Control*> changed;
};

// Before Show, changes, minimizing and a caption press reach the back end not at all. Once shown,
// the label's change and then the form's are reported in that order, and one minimize is counted.
// After Unload, the label's change is not reported, so the count stays at 2.
TEST(FormLifetime, OnlyAShownFormTellsTheBackEndOfChangesAndWindowRequests) {
    CountingBackend backend;
    Form form(backend, "Main", 100, 100);
    Label& label = form.Add<Label>("Title", {0, 0, 50, 20});

    label.SetCaption("before");
    form.SetCaption("before");
    form.SetWindowState(WindowState::Minimized);
    form.HandleMessage(kWmNcLButtonDown, kHtCaption, 0);
    EXPECT_TRUE(backend.changed.empty());
    EXPECT_EQ(backend.Minimized(), 0);
    EXPECT_EQ(backend.Moves(), 0);

    form.Show();
    label.SetCaption("after");
    form.SetCaption("after");
    form.SetWindowState(WindowState::Minimized);
    EXPECT_EQ(backend.changed, (std::vector<const Control*>{&label, nullptr}));
    EXPECT_EQ(backend.Minimized(), 1);

    form.Unload();
    label.SetCaption("gone");
    EXPECT_EQ(backend.changed.size(), 2u);
}

TEST(FormMessages, CaptionPressStartsAMoveOnlyOnAShownForm) {
    ScriptedBackend backend;
    Form form(backend, "Main", 100, 100);
    // Sends to the form's own handle, as a system message would arrive.
    const auto send = [&](uint32_t message, intptr_t wParam) {
        return SendControlMessage(form.hWnd(), message, wParam, 0);
    };

    EXPECT_EQ(send(kWmNcLButtonDown, kHtCaption), 0);
    EXPECT_EQ(backend.Moves(), 0);

    form.Show();
    EXPECT_EQ(send(kWmNcLButtonDown, kHtCaption), 0);
    EXPECT_EQ(backend.Moves(), 1);
    // A move starts only for a press whose hit code is kHtCaption; a different hit code, or the
    // same value sent with another message, leaves the count at 1.
    send(kWmNcLButtonDown, 1);  // a press in the client area
    send(kLbFindString, kHtCaption);
    EXPECT_EQ(backend.Moves(), 1);

    form.Unload();
    send(kWmNcLButtonDown, kHtCaption);
    EXPECT_EQ(backend.Moves(), 1);
}

// After the form and its list are destroyed, the list's old handle answers 0 instead of reaching a
// control, and handle 0 answers 0 as well.
TEST(FormMessages, HandlesNameLiveWindowsOnly) {
    ScriptedBackend backend;
    intptr_t gone = 0;
    {
        Form form(backend, "Main", 100, 100);
        ListBox& list = form.Add<ListBox>("List", {0, 0, 50, 50});
        list.AddItem("alpha");
        list.AddItem("beta");
        gone = list.hWnd();
        EXPECT_NE(list.hWnd(), form.hWnd());
        EXPECT_EQ(
            SendControlMessage(gone, kLbFindStringExact, -1, reinterpret_cast<intptr_t>("beta")),
            1);
    }
    EXPECT_EQ(SendControlMessage(gone, kLbFindStringExact, -1, reinterpret_cast<intptr_t>("beta")),
              0);
    EXPECT_EQ(SendControlMessage(0, kLbFindString, -1, 0), 0);
}

TEST(FormControls, WindowlessControlsHaveNoHandle) {
    ScriptedBackend backend;
    Form form(backend, "Main", 100, 100);
    const Control& label = form.Add<Label>("Title", {});
    const Control& image = form.Add<Image>("Art", {});
    for (const Control* control : {&label, &image}) {
        // Label and Image have no window of their own, so asking either for its handle fails with
        // kErrNoSuchProperty.
        EXPECT_EQ(ErrorNumberOf([control] { control->hWnd(); }), platform::kErrNoSuchProperty)
            << control->Name();
    }
}

TEST(FormControls, ControlArraysAllowGapsButNotMissingElements) {
    ScriptedBackend backend;
    Form form(backend, "Main", 100, 100);
    ControlArray<Image> tiles("Tile");
    // Elements are added out of order and with gaps; each keeps its index and shares the array's
    // name.
    for (const int index : {5, 0, 2}) {
        form.Add(tiles, index, Rect{index * 10, 0, 10, 10});
    }

    EXPECT_EQ(tiles(2).Index(), 2);
    EXPECT_EQ(tiles(2).Name(), "Tile");
    EXPECT_EQ(tiles(5).Place().left, 50);
    std::vector<int> indexes;
    // Elements runs in ascending index order, 0, 2 and 5, whatever order they were added in.
    for (const auto& [index, element] : tiles.Elements()) {
        indexes.push_back(index);
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 2, 5}));

    // A gap, an index below 0, or one past the highest element does not exist, and asking for it
    // fails with error 340.
    for (const int missing : {-1, 1, 3, 6}) {
        EXPECT_FALSE(tiles.Exists(missing));
        EXPECT_EQ(ErrorNumberOf([&] { tiles(missing); }), 340) << "element " << missing;
    }
}

}  // namespace
}  // namespace forms
