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

// Texts that may hold a path reach the system's windows exactly, whatever the code page holds:
// the window's title and the folder box both ways, typing included.
TEST_F(Win32BackendTest, TitlesAndTextBoxesKeepEveryCharacter) {
    auto& box = form.Add<TextBox>("Text1", {10, 50, 200, 20});
    form.SetCaption("FIFA 11 \xC5\x81\xC3\xB3\x64\xC5\xBA");
    box.SetText("Z:\\Gry\\\xC5\x81\xC3\xB3\x64\xC5\xBA\\");
    form.Show();
    const auto textOf = [](HWND window) {
        wchar_t text[64] = {};
        GetWindowTextW(window, text, 64);
        return std::wstring(text);
    };
    EXPECT_EQ(textOf(Window()), L"FIFA 11 \u0141\u00F3d\u017A");
    const auto edit = reinterpret_cast<HWND>(box.hWnd());
    EXPECT_EQ(textOf(edit), L"Z:\\Gry\\\u0141\u00F3d\u017A\\");

    SetWindowTextW(edit, L"\u017B");
    SendMessageW(edit, EM_SETSEL, 1, 1);
    SendMessageW(edit, WM_CHAR, L'\u0142', 0);
    EXPECT_EQ(box.Text(), "\xC5\xBB\xC5\x82");
}

}  // namespace
}  // namespace forms
