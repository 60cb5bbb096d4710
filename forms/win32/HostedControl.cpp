/*
 * Makes the system child window for each hosted kind of control and keeps it in step with its
 * model. A hosted control is stale from construction until its first Sync, and MarkStale makes it
 * stale again. Every message through HandleMessage first runs SyncIfStale, so the window matches
 * the model before it answers. Sync sets place, enabled state, font, the kind's own content
 * through SyncContent, and then visibility.
 */
#include "forms/win32/HostedControl.h"

#include "forms/Form.h"
#include "forms/win32/HostedCombo.h"
#include "forms/win32/HostedEdit.h"
#include "forms/win32/HostedList.h"

namespace forms {

std::unique_ptr<HostedControl> HostedControl::Make(Control& control, HWND parent, int id,
                                                   Win32Resources& resources) {
    // Labels, images and command buttons are drawn by the forms, so they get no system window and
    // Make returns null.
    switch (control.Kind()) {
        case ControlKind::TextBox:
            return std::make_unique<HostedEdit>(static_cast<TextBox&>(control), parent, id,
                                                resources);
        case ControlKind::ListBox:
            return std::make_unique<HostedList>(static_cast<ListBox&>(control), parent, id,
                                                resources);
        case ControlKind::ComboBox:
            return std::make_unique<HostedCombo>(static_cast<ComboBox&>(control), parent, id,
                                                 resources);
        case ControlKind::Label:
        case ControlKind::Image:
        case ControlKind::CommandButton:
            break;
    }
    return nullptr;
}

HostedControl::HostedControl(HWND window, Control& control, Win32Resources& resources)
    : SystemWindowTarget(window), control_(control), resources_(resources) {}

HostedControl::~HostedControl() {
    // The hosted control owns its system window, which goes when it does.
    DestroyWindow(Window());
}

HWND HostedControl::MakeWindow(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                               int id, const Control& control) {
    const Rect place = control.Place();
    // WS_VISIBLE is not among the styles, so the window starts hidden until Sync shows it. The id
    // travels as the menu handle and comes back in the control's WM_COMMAND notifications.
    return CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_TABSTOP | style, place.left,
                           place.top, place.width, place.height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

int HostedControl::WindowHeight() const {
    return control_.Place().height;
}

void HostedControl::SyncIfStale() {
    if (stale_) {
        Sync();
    }
}

void HostedControl::Sync() {
    // The flag is cleared before the work, so a change marked during the sync still leaves the
    // control stale.
    stale_ = false;
    const Rect place = control_.Place();
    // WindowHeight rather than the place's height, so a kind such as the combo box can make its
    // window taller.
    SetWindowPos(Window(), nullptr, place.left, place.top, place.width, WindowHeight(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    EnableWindow(Window(), control_.Enabled());
    const HFONT font = resources_.FontFor(control_.Parent().Font());
    // The font is compared first, so an unchanged font does not make the control redraw; TRUE asks
    // for a redraw when it does change.
    if (reinterpret_cast<HFONT>(SendMessageW(Window(), WM_GETFONT, 0, 0)) != font) {
        SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    SyncContent();
    // Visibility comes last, so the control appears only once its place, font and content are set;
    // SW_SHOWNA shows it without activating it.
    ShowWindow(Window(), control_.Visible() ? SW_SHOWNA : SW_HIDE);
}

intptr_t HostedControl::HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) {
    // A message reaches the control as the model has it now.
    SyncIfStale();
    return SystemWindowTarget::HandleMessage(message, wParam, lParam);
}

}  // namespace forms
