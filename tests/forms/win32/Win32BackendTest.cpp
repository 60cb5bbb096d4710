#include "forms/win32/Win32Backend.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "forms/Form.h"
#include "forms/win32/SystemHeaders.h"

namespace forms {
namespace {

class Win32BackendTest : public ::testing::Test {
protected:
    HWND Window() { return reinterpret_cast<HWND>(form.hWnd()); }
    // A press and a release of the left button at the point, as the system sends them.
    void Press(int x, int y) {
        SendMessageA(Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }
    void Release(int x, int y) { SendMessageA(Window(), WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }

    Win32Backend ui;
    Form form{ui, "Main", 300, 200};
    CommandButton& button = form.Add<CommandButton>("Button", {10, 10, 80, 30});
};

// Another window takes the mouse between press and release (a menu, a message box): the
// pressed button lets go, and the later release clicks nothing.
TEST_F(Win32BackendTest, ALostCaptureLetsGoOfThePressedControl) {
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };
    form.Show();
    Press(20, 20);
    Release(20, 20);
    ASSERT_EQ(clicks, 1);

    Press(20, 20);
    const HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
    SetCapture(other);
    Release(20, 20);
    ::ReleaseCapture();
    DestroyWindow(other);
    EXPECT_EQ(clicks, 1);
}

// An exception from a handler stops at the window (it may not unwind through the system) and
// comes out of the event loop, which ends.
TEST_F(Win32BackendTest, AnExceptionFromAHandlerEndsTheEventLoop) {
    button.onClick = [] { throw std::runtime_error("handler failed"); };
    form.Show();
    Press(20, 20);
    Release(20, 20);
    EXPECT_THROW(ui.Run(), std::runtime_error);
}

}  // namespace
}  // namespace forms
