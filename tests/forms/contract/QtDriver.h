#pragma once

#include <QObject>

#include "BackendDriver.h"
#include "forms/qt/QtBackend.h"

class QWindow;

namespace forms {
class FormWidget;
}

namespace forms::test {

// The Qt back end on the offscreen platform: input goes through Qt's window system interface,
// as a real display's does, so that a modal window blocks it; pixels come from the windows'
// backing stores, as the screen shows them.
class QtDriver : public BackendDriver {
public:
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
    FormWidget& Widget(const Form& form);
    QWindow* Window(const Form& form);
    // The Qt widget that hosts a text, list or combo box; null for none.
    QWidget* Hosted(Control& control);

    QtBackend ui_;
    // Owns the timers of the driver; they end with it.
    QObject scope_;
};

}  // namespace forms::test
