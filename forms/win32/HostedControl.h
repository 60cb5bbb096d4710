#pragma once

#include <memory>

#include "forms/Control.h"
#include "forms/win32/SystemWindowTarget.h"
#include "forms/win32/Win32Resources.h"

namespace forms {

// A system control that shows one text, list or combo box of a form, in the form's window. It
// answers the messages that the forms send to its handle, and it is brought in step with its
// model whenever it is drawn or asked for after a change.
class HostedControl : public SystemWindowTarget {
public:
    // Makes the system control of a hosted kind of control, as a child of the parent window.
    static std::unique_ptr<HostedControl> Make(Control& control, HWND parent, int id,
                                               Win32Resources& resources);
    ~HostedControl() override;

    Control& Model() const { return control_; }
    // The model changed: the control is brought in step when it is next drawn or asked for
    // (a list may change item by item, and is then filled once).
    void MarkStale() { stale_ = true; }
    void SyncIfStale();
    // Brings the system control in step with its model.
    void Sync();
    // A notification that the control sent to its parent (WM_COMMAND).
    virtual void Notified(WORD /*code*/) {}
    // The brush for the control's background, with its colours set on the device context;
    // null for the system's own.
    virtual HBRUSH Colours(HDC /*target*/) { return nullptr; }
    intptr_t HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

protected:
    HostedControl(HWND window, Control& control, Win32Resources& resources);
    // Makes a child window of the system's class for the control's place.
    static HWND MakeWindow(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                           int id, const Control& control);
    // What the kind of control shows besides its place, state and font.
    virtual void SyncContent() = 0;
    // The height of the system window; the control's own by default.
    virtual int WindowHeight() const;

private:
    Control& control_;
    Win32Resources& resources_;
    bool stale_ = true;
};

}  // namespace forms
