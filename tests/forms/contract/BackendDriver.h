#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/Backend.h"
#include "forms/Form.h"

namespace forms::test {

// What a message box showed the user.
enum class BoxIcon { None, Critical, Question, Exclamation, Information };
enum class BoxButton { Ok, Yes, No };
struct SeenBox {
    std::string title;
    std::string text;
    BoxIcon icon = BoxIcon::None;
    std::vector<BoxButton> buttons;
    // The system handle of the window that owns the box; 0 for none.
    intptr_t owner = 0;
};

enum class WindowKind { Borderless, Tool, Normal };
// What the window of a form shows of itself.
struct WindowLook {
    bool shown = false;
    bool minimized = false;
    WindowKind kind = WindowKind::Normal;
    std::string caption;
    bool hasIcon = false;
    int clientWidth = 0;
    int clientHeight = 0;
    // Centred in the screen's work area, give or take the frame's rounding.
    bool centred = false;
};

// One back end as a user meets it: each driver acts on the back end's windows the way a
// user does, through the window system where there is one, and reads back what the windows
// show. Points are in the form's client pixels.
class BackendDriver {
public:
    virtual ~BackendDriver() = default;

    virtual Backend& Ui() = 0;

    // The left mouse button, pressed and released at the point.
    virtual void Press(Form& form, int x, int y) = 0;
    virtual void Release(Form& form, int x, int y) = 0;
    void Click(Form& form, int x, int y) {
        Press(form, x, y);
        Release(form, x, y);
    }
    virtual void Move(Form& form, int x, int y) = 0;
    // Types the text into the control that has the keyboard.
    virtual void Type(const std::string& text) = 0;
    // Clicks the list's item.
    virtual void Pick(ListBox& list, int index) = 0;
    // The window's close box, or the system's close command.
    virtual void Close(Form& form) = 0;
    // Another window takes the mouse, as a menu or another program does.
    virtual void TakeMouse() = 0;
    // Puts the form's window at the screen position, so that windows do not cover one another.
    virtual void Place(Form& form, int left, int top) = 0;

    // The next message box: once it is up, `whileWaiting` sees what it shows and may act on
    // the program's windows; then the user presses the button.
    virtual void AnswerNextBox(BoxButton button,
                               std::function<void(const SeenBox&)> whileWaiting = {}) = 0;
    // The next folder dialog: once it is up, `whileOpen` may act on the program's windows;
    // then the user confirms the folder, or cancels for none.
    virtual void AnswerNextFolderDialog(std::optional<std::string> folder,
                                        std::function<void()> whileOpen = {}) = 0;
    // Runs the action once Backend::Run's event loop runs, after those given before it.
    virtual void Later(std::function<void()> action) = 0;

    // What the user sees.
    virtual Cursor CursorAt(Form& form, int x, int y) = 0;
    // The tooltip that the point shows; empty for none.
    virtual std::string ToolTipAt(Form& form, int x, int y) = 0;
    // The colour of the pixel; none where the back end cannot tell (a text's pixels, a
    // system control of a back end without a display).
    virtual std::optional<Color> ColorAt(Form& form, int x, int y) = 0;
    virtual WindowLook Look(Form& form) = 0;
    virtual std::string ShownText(TextBox& textBox) = 0;
    // The items that a list or combo box's system control holds.
    virtual std::vector<std::string> ShownItems(Control& control) = 0;
    virtual int ShownSelection(ListBox& list) = 0;
    virtual int ShownExtent(ListBox& list) = 0;
    // Whether the system control of a text, list or combo box shows, and takes input.
    virtual bool ShownVisible(Control& control) = 0;
    virtual bool ShownEnabled(Control& control) = 0;
};

}  // namespace forms::test
