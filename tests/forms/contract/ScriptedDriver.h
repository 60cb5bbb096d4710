/*
 * Drives the scripted back end by passing each input call straight to its matching back-end call.
 * The "shown" queries are answered from the controls' own properties or from the back end's
 * records, since no real system draws anything.
 */
#pragma once

#include "BackendDriver.h"
#include "forms/scripted/ScriptedBackend.h"

namespace forms::test {

// The scripted back end, acted on through its own input calls; what it shows is its record
// of boxes and its drawings.
class ScriptedDriver : public BackendDriver {
public:
    // The driver owns its back end, and tests reach the forms through this reference.
    Backend& Ui() override { return ui_; }

    void Press(Form& form, int x, int y) override { ui_.Press(form, x, y); }
    void Release(Form& form, int x, int y) override { ui_.Release(form, x, y); }
    void Move(Form& form, int x, int y) override { ui_.Move(form, x, y); }
    void Type(const std::string& text) override { ui_.Type(text); }
    void Pick(ListBox& list, int index) override { ui_.Pick(list, index); }
    void Close(Form& form) override { ui_.Close(form); }
    void TakeMouse() override { ui_.TakeMouse(); }
    // The scripted back end places a form by itself, so the requested left and top are ignored.
    void Place(Form& form, int, int) override { ui_.Place(form); }

    void AnswerNextBox(BoxButton button,
                       std::function<void(const SeenBox&)> whileWaiting = {}) override;
    void AnswerNextFolderDialog(std::optional<std::string> folder,
                                std::function<void()> whileOpen = {}) override {
        ui_.QueueFolder(std::move(folder), std::move(whileOpen));
    }
    void Later(std::function<void()> action) override { ui_.Later(std::move(action)); }

    Cursor CursorAt(Form& form, int x, int y) override;
    std::string ToolTipAt(Form& form, int x, int y) override;
    std::optional<Color> ColorAt(Form& form, int x, int y) override;
    WindowLook Look(Form& form) override;
    std::string ShownText(TextBox& textBox) override { return ui_.ShownText(textBox); }
    std::vector<std::string> ShownItems(Control& control) override;
    // Selection, extent, visibility and enablement are the model's own properties, so they read
    // back exactly what the program set.
    int ShownSelection(ListBox& list) override { return list.ListIndex(); }
    int ShownExtent(ListBox& list) override { return list.HorizontalExtent(); }
    bool ShownVisible(Control& control) override { return control.Visible(); }
    bool ShownEnabled(Control& control) override { return control.Enabled(); }

private:
    ScriptedBackend ui_;
};

}  // namespace forms::test
