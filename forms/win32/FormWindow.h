#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "forms/Form.h"
#include "forms/win32/GdiCanvas.h"
#include "forms/win32/SystemHeaders.h"
#include "forms/win32/Win32Resources.h"

namespace forms {

// The system window of one form. It draws the form's model, hands the raw mouse input to the
// form's own routing, and hosts system EDIT, LISTBOX and COMBOBOX windows for the text boxes
// and lists; everything else lives in the form.
class FormWindow {
public:
    FormWindow(Form& form, Win32Resources& resources);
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
    // The system window of a text box or list, in step with the model; null for a control
    // that is drawn.
    HWND ChildFor(const Control& control);
    // The form lets go of its window: hidden, and deaf to input from now on.
    void Retire();
    // The exception that a handler let out of a window since the last call, if any; the event
    // loop ends when one does.
    static std::exception_ptr TakeFailure();

private:
    // A control's own system window and what it was last given.
    struct Child {
        HWND window = nullptr;
        std::vector<std::string> items;
        Color backColor;
        HBRUSH brush = nullptr;
        bool stale = true;
    };
    // A tooltip's area and text, as last given to the tooltip window.
    struct Tip {
        Rect place;
        std::string text;
        bool operator==(const Tip&) const = default;
    };

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam);
    bool Mouse(UINT message, WPARAM wParam, LPARAM lParam);

    void SyncWindow();
    void SyncChildren();
    void SyncChild(const Control& control, Child& child);
    void SyncTips();
    Child* Made(const Control& control);
    // The control that the child window shows; null for none.
    Control* ControlOf(HWND child) const;

    void Paint();

    Form* form_;
    Win32Resources& resources_;
    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    std::unordered_map<const Control*, Child> children_;
    BitmapCache bitmaps_;
    std::vector<Tip> tips_;
    // Where each control was when the window last heard of it, to draw its old place anew.
    std::unordered_map<const Control*, Rect> places_;
    int nextChildId_ = 1;
    bool shownBefore_ = false;
    // Set while the window puts the model's text into an EDIT, so that it is not echoed back.
    bool settingText_ = false;
    // Set while the window lets the mouse go at a button's rise, which the form sees itself.
    bool releasing_ = false;
    // The child window that has, or last had, the keyboard.
    HWND focused_ = nullptr;
};

}  // namespace forms
