#include "forms/win32/FormWindow.h"

#include <windowsx.h>

#include <stdexcept>
#include <string>

#include "forms/FormPainter.h"
#include "forms/win32/Win32Resources.h"
#include "platform/win32/WideText.h"

namespace forms {
namespace {

constexpr wchar_t kClassName[] = L"VandrelForm";

void RegisterFormClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

DWORD StyleFor(const Form& form) {
    if (form.Borderless()) {
        // The system menu and the minimize box give the taskbar button its minimize and
        // close; a borderless window that the user minimizes has no other way back.
        return WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
    }
    if (form.ToolWindow()) {
        return WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
    }
    return WS_OVERLAPPED | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
}

DWORD ExStyleFor(const Form& form) {
    return form.ToolWindow() ? WS_EX_TOOLWINDOW : 0;
}

// The size of the window whose client area is the form's.
SIZE FrameSize(const Form& form) {
    RECT frame{0, 0, form.ClientWidth(), form.ClientHeight()};
    AdjustWindowRectEx(&frame, StyleFor(form), FALSE, ExStyleFor(form));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The mouse button codes of the forms, for the buttons held in a mouse message's wParam.
int HeldButtons(WPARAM keys) {
    int code = 0;
    if (keys & MK_LBUTTON) {
        code |= kLeftButton;
    }
    if (keys & MK_RBUTTON) {
        code |= kRightButton;
    }
    if (keys & MK_MBUTTON) {
        code |= kMiddleButton;
    }
    return code;
}

// Shift 1, Ctrl 2, Alt 4, as the forms' mouse events take them.
int ShiftCode(WPARAM keys) {
    int code = 0;
    if (keys & MK_SHIFT) {
        code |= 1;
    }
    if (keys & MK_CONTROL) {
        code |= 2;
    }
    if (GetKeyState(VK_MENU) < 0) {
        code |= 4;
    }
    return code;
}

}  // namespace

FormWindow::FormWindow(Form& form, Win32BackendState& backend) : form_(&form), backend_(backend) {
    RegisterFormClass();
    const SIZE size = FrameSize(form);
    window_ = CreateWindowExW(ExStyleFor(form), kClassName, L"", StyleFor(form), CW_USEDEFAULT,
                              CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!window_) {
        // Without its window the form could not show, and the program would end as if the
        // user had closed it.
        throw std::runtime_error("The window of " + form.Name() + " could not be made (error " +
                                 std::to_string(GetLastError()) + ")");
    }
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    target_ = std::make_unique<SystemWindowTarget>(window_);
    tips_ = std::make_unique<ToolTips>(window_);
    SyncWindow();
    SyncHosted();
}

FormWindow::~FormWindow() {
    form_ = nullptr;
    hosted_.clear();
    tips_.reset();
    target_.reset();
    DestroyWindow(window_);
}

void FormWindow::Present() {
    SyncWindow();
    SyncHosted();
    const bool first = !shownBefore_;
    shownBefore_ = true;
    if (first) {
        RECT frame{};
        GetWindowRect(window_, &frame);
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    if (first) {
        for (const auto& control : form_->Controls()) {
            const auto* textBox = As<TextBox>(*control);
            if (textBox && textBox->Visible() && textBox->Enabled()) {
                focused_ = HostedFor(*textBox)->Window();
                SetFocus(focused_);
                break;
            }
        }
    }
}

void FormWindow::Refresh(const Control* control) {
    if (!form_) {
        return;
    }
    if (!control) {
        // The form's font shows in every hosted control.
        SyncWindow();
        for (auto& [model, hosted] : hosted_) {
            hosted->MarkStale();
        }
        SyncHosted();
        InvalidateRect(window_, nullptr, FALSE);
        return;
    }
    if (HostedControl* hosted = ShownHostedFor(*control)) {
        hosted->MarkStale();
        // A text box shows the program's text at once; lists wait to be drawn or asked for.
        if (control->Kind() == ControlKind::TextBox) {
            hosted->Sync();
        }
    }
    tips_->Sync(*form_);
    // A control that moved leaves its old place to be drawn again too.
    const Rect place = control->Place();
    const auto [known, added] = places_.try_emplace(control, place);
    for (const Rect& area : {known->second, place}) {
        const RECT box = ToRECT(area);
        InvalidateRect(window_, &box, FALSE);
    }
    known->second = place;
    // A new pointer for the control under the mouse shows without waiting for a move.
    POINT at{};
    GetCursorPos(&at);
    if (WindowFromPoint(at) == window_) {
        SendMessageW(window_, WM_SETCURSOR, reinterpret_cast<WPARAM>(window_), HTCLIENT);
    }
}

HWND FormWindow::ChildFor(const Control& control) {
    HostedControl* hosted = form_ ? HostedFor(control) : nullptr;
    if (!hosted) {
        return nullptr;
    }
    // The form tells the window of changes only while it is shown.
    hosted->Sync();
    return hosted->Window();
}

void FormWindow::Retire() {
    form_ = nullptr;
    ShowWindow(window_, SW_HIDE);
}

void FormWindow::SyncWindow() {
    const DWORD style = StyleFor(*form_);
    const DWORD exStyle = ExStyleFor(*form_);
    const auto shownStyle = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
    constexpr DWORD kState = WS_VISIBLE | WS_MINIMIZE | WS_DISABLED;
    if ((shownStyle & ~kState) != style ||
        static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)) != exStyle) {
        // Another kind of window, with the same client area.
        SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(style | (shownStyle & kState)));
        SetWindowLongPtrW(window_, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
        const SIZE size = FrameSize(*form_);
        SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // The caption and the icons go to the system only when they change: the system hands each
    // on to the window manager, which takes time.
    const std::wstring caption = platform::win32::Wide(form_->Caption());
    std::wstring shownCaption(static_cast<size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
    shownCaption.resize(static_cast<size_t>(
        GetWindowTextW(window_, shownCaption.data(), static_cast<int>(shownCaption.size()))));
    if (shownCaption != caption) {
        SetWindowTextW(window_, caption.c_str());
    }
    const bool icon = !form_->Icon().IsEmpty();
    const Win32Resources& resources = backend_.resources;
    for (const auto& [size, handle] : {std::pair{ICON_BIG, icon ? resources.BigIcon() : nullptr},
                                       {ICON_SMALL, icon ? resources.SmallIcon() : nullptr}}) {
        if (reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, size, 0)) != handle) {
            SendMessageW(window_, WM_SETICON, size, reinterpret_cast<LPARAM>(handle));
        }
    }
}

void FormWindow::SyncHosted() {
    for (const auto& control : form_->Controls()) {
        if (HostedControl* hosted = ShownHostedFor(*control)) {
            hosted->SyncIfStale();
        }
    }
    tips_->Sync(*form_);
}

HostedControl* FormWindow::HostedFor(const Control& control) {
    if (!IsHosted(control.Kind())) {
        return nullptr;
    }
    std::unique_ptr<HostedControl>& hosted = hosted_[&control];
    if (!hosted) {
        // The form holds its controls; the window acts on them for the user.
        Control& model = const_cast<Control&>(control);
        hosted = HostedControl::Make(model, window_, nextChildId_++, backend_.resources);
    }
    return hosted.get();
}

HostedControl* FormWindow::ShownHostedFor(const Control& control) {
    if (control.Kind() == ControlKind::ListBox && !hosted_.contains(&control) &&
        !control.Place().Overlaps({0, 0, form_->ClientWidth(), form_->ClientHeight()})) {
        return nullptr;
    }
    return HostedFor(control);
}

HostedControl* FormWindow::HostedOf(HWND child) const {
    for (const auto& [control, hosted] : hosted_) {
        if (hosted->Window() == child) {
            return hosted.get();
        }
    }
    return nullptr;
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->form_) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return self->HandleWindowMessage(message, wParam, lParam);
    } catch (...) {
        self->backend_.Fail(std::current_exception());
        return 0;
    }
}

LRESULT FormWindow::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            // Paint covers every pixel.
            return 1;
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(wParam) == window_ && LOWORD(lParam) == HTCLIENT) {
                POINT at{};
                GetCursorPos(&at);
                ScreenToClient(window_, &at);
                const Control* control = form_->ControlAt(at.x, at.y);
                SetCursor(
                    backend_.resources.CursorFor(control ? control->MouseCursor() : Cursor::Arrow));
                return TRUE;
            }
            break;
        case WM_NCLBUTTONDOWN:
            // A press on the caption moves the window; the system's move takes the mouse
            // from the press that a control or the form may still hold.
            if (wParam == HTCAPTION) {
                ::ReleaseCapture();
            }
            break;
        case WM_COMMAND:
            if (HostedControl* hosted = HostedOf(reinterpret_cast<HWND>(lParam))) {
                hosted->Notified(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            if (HostedControl* hosted = HostedOf(reinterpret_cast<HWND>(lParam))) {
                if (const HBRUSH brush = hosted->Colours(reinterpret_cast<HDC>(wParam))) {
                    return reinterpret_cast<LRESULT>(brush);
                }
            }
            break;
        case WM_ACTIVATE:
            // The window remembers the control that had the keyboard when it lost it (to a
            // message box, another program) and gives it back when it is active again.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && IsChild(window_, focus)) {
                    focused_ = focus;
                }
            }
            break;
        case WM_SETFOCUS:
            if (focused_ && IsWindowVisible(focused_) && IsWindowEnabled(focused_)) {
                SetFocus(focused_);
                return 0;
            }
            break;
        case WM_CAPTURECHANGED:
            // Another window took the mouse mid-press: the pressed control lets go too.
            if (reinterpret_cast<HWND>(lParam) != window_ && !releasing_) {
                form_->ReleaseCapture();
            }
            return 0;
        case WM_CLOSE:
            // The form decides: unloading it has the back end hide this window.
            form_->Unload();
            return 0;
        default:
            if (HandleMouseMessage(message, wParam, lParam)) {
                return 0;
            }
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool FormWindow::HandleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    int button = 0;
    bool down = false;
    switch (message) {
        case WM_MOUSEMOVE:
            form_->MouseMove(HeldButtons(wParam), ShiftCode(wParam), GET_X_LPARAM(lParam),
                             GET_Y_LPARAM(lParam));
            return true;
        case WM_LBUTTONDOWN:
            button = kLeftButton;
            down = true;
            break;
        case WM_RBUTTONDOWN:
            button = kRightButton;
            down = true;
            break;
        case WM_MBUTTONDOWN:
            button = kMiddleButton;
            down = true;
            break;
        case WM_LBUTTONUP:
            button = kLeftButton;
            break;
        case WM_RBUTTONUP:
            button = kRightButton;
            break;
        case WM_MBUTTONUP:
            button = kMiddleButton;
            break;
        default:
            return false;
    }
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    if (down) {
        // The window keeps the mouse while a button is down, so that the control pressed
        // gets the moves and the release wherever the pointer goes.
        SetCapture(window_);
        form_->MouseDown(button, ShiftCode(wParam), x, y);
        return true;
    }
    if (HeldButtons(wParam) == 0 && GetCapture() == window_) {
        // The form's own release comes with the rise below.
        releasing_ = true;
        ::ReleaseCapture();
        releasing_ = false;
    }
    form_->MouseUp(button, ShiftCode(wParam), x, y);
    return true;
}

void FormWindow::Paint() {
    PAINTSTRUCT paint{};
    const HDC screen = BeginPaint(window_, &paint);
    SyncHosted();
    const RECT area = paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        // Drawn off screen first, so that nothing flickers; in the window's own coordinates.
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP buffer = CreateCompatibleBitmap(screen, width, height);
        const HGDIOBJ oldBuffer = SelectObject(memory, buffer);
        SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
        GdiCanvas canvas(memory, backend_.resources);
        PaintForm(*form_, canvas, {area.left, area.top, width, height});
        BitBlt(screen, area.left, area.top, width, height, memory, area.left, area.top, SRCCOPY);
        SelectObject(memory, oldBuffer);
        DeleteObject(buffer);
        DeleteDC(memory);
    }
    EndPaint(window_, &paint);
}

}  // namespace forms
