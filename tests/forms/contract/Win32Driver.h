#pragma once

#include <deque>

#include "BackendDriver.h"
#include "forms/win32/SystemHeaders.h"
#include "forms/win32/Win32Backend.h"

namespace forms::test {

// The Win32 back end in real windows on a display of the test's own: the mouse and the keyboard
// are the system's input (SendInput), which reaches only the windows that take input; what
// the windows show is read back from the system.
class Win32Driver : public BackendDriver {
public:
    Win32Driver();
    ~Win32Driver() override;
    Win32Driver(const Win32Driver&) = delete;
    Win32Driver& operator=(const Win32Driver&) = delete;

    Backend& Ui() override { return ui_; }

    void Press(Form& form, int x, int y) override;
    void Release(Form& form, int x, int y) override;
    void Move(Form& form, int x, int y) override;
    void Type(const std::string& text) override;
    void Pick(ListBox& list, int index) override;
    void Close(Form& form) override;
    void TakeMouse() override;
    void Place(Form& form, int left, int top) override;

    void AnswerNextBox(BoxButton button,
                       std::function<void(const SeenBox&)> whileWaiting = {}) override;
    void AnswerNextFolderDialog(std::optional<std::string> folder,
                                std::function<void()> whileOpen = {}) override;
    void Later(std::function<void()> action) override;

    Cursor CursorAt(Form& form, int x, int y) override;
    std::string ToolTipAt(Form& form, int x, int y) override;
    std::optional<Color> ColorAt(Form& form, int x, int y) override;
    WindowLook Look(Form& form) override;
    std::string ShownText(TextBox& textBox) override;
    std::vector<std::string> ShownItems(Control& control) override;
    int ShownSelection(ListBox& list) override;
    int ShownExtent(ListBox& list) override;
    bool ShownVisible(Control& control) override;
    bool ShownEnabled(Control& control) override;

private:
    struct BoxAnswer {
        BoxButton button;
        std::function<void(const SeenBox&)> whileWaiting;
    };
    struct FolderAnswer {
        std::optional<std::string> folder;
        std::function<void()> whileOpen;
    };

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Acts on a box or dialog that came up, if one is awaited.
    void AnswerModal();
    // The pointer to the screen point of the form's client point.
    void PointAt(Form& form, int x, int y);
    void SendMouse(DWORD flags);
    // Processes what the system queued for the program's windows until it has been quiet for a
    // moment; a quit is left for the event loop.
    void Pump();
    // The system window of a hosted control, as the window shows it once drawn.
    HWND ChildOf(Control& control);

    Win32Backend ui_;
    // A window of the driver's own that runs the actions given to Later and watches for
    // boxes and dialogs.
    HWND driverWindow_ = nullptr;
    std::deque<std::function<void()>> later_;
    std::deque<BoxAnswer> boxes_;
    std::deque<FolderAnswer> folders_;
};

}  // namespace forms::test
