#pragma once

#include <memory>
#include <unordered_map>

#include "forms/Form.h"
#include "forms/win32/GdiCanvas.h"
#include "forms/win32/HostedControl.h"
#include "forms/win32/SystemHeaders.h"
#include "forms/win32/SystemWindowTarget.h"
#include "forms/win32/ToolTips.h"
#include "forms/win32/Win32BackendState.h"

namespace forms {

// The system window of one form. It draws the form's model, hands the raw mouse input to the
// form's own routing, keeps the keyboard focus, and hosts the system controls of the text,
// list and combo boxes; everything else lives in the form.
class FormWindow {
public:
    FormWindow(Form& form, Win32BackendState& backend);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    HWND Handle() const { return window_; }
    bool Shown() const { return IsWindowVisible(window_) != FALSE; }
    // Shows and activates the window: the first time centred in the screen's work area, with
    // the keyboard focus in the first text box.
    void Present();
    // Brings the window in step with a changed property of the control, or of the form itself
    // when the control is null.
    void Refresh(const Control* control);
    // The system window of a text, list or combo box, in step with the model; null for a
    // control that the forms draw.
    HWND ChildFor(const Control& control);
    // The form lets go of its window: hidden, and deaf to input from now on.
    void Retire();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Hands a mouse message to the form; false for any other message.
    bool HandleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void SyncWindow();
    // Brings every hosted control that changed in step, and the tooltips.
    void SyncHosted();
    // The hosted control that shows the control, made when needed; null for a drawn control.
    HostedControl* HostedFor(const Control& control);
    // The same, except for a list that lies wholly outside the window and has no system control
    // yet: it is made once the list comes into view or its handle is asked for (until then it
    // would show nothing, and a list control costs start-up time and memory to make), and is
    // null till then.
    HostedControl* ShownHostedFor(const Control& control);
    // The hosted control whose system window this is; null for none.
    HostedControl* HostedOf(HWND child) const;
    void Paint();

    Form* form_;
    Win32BackendState& backend_;
    HWND window_ = nullptr;
    // The window's handle as the forms' messages reach it.
    std::unique_ptr<SystemWindowTarget> target_;
    std::unique_ptr<ToolTips> tips_;
    std::unordered_map<const Control*, std::unique_ptr<HostedControl>> hosted_;
    // Where each control was when the window last heard of it, to draw its old place anew.
    std::unordered_map<const Control*, Rect> places_;
    int nextChildId_ = 1;
    bool shownBefore_ = false;
    // Set while the window lets the mouse go at a button's rise, which the form sees itself.
    bool releasing_ = false;
    // The child window that has, or last had, the keyboard.
    HWND focused_ = nullptr;
};

}  // namespace forms
