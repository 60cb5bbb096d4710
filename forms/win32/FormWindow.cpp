#include "forms/win32/FormWindow.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/Text.h"

namespace forms {
namespace {

// The first exception that a window's handler let out, for the event loop to hand on.
std::exception_ptr failure;

constexpr char kClassName[] = "VandrelForm";
// How many items a combo box's opened list shows before it scrolls.
constexpr int kDropDownItems = 8;

void RegisterFormClass() {
    static const bool registered = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExA(&windowClass) != 0;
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

RECT ToRECT(const Rect& rect) {
    return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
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

bool IsWindowed(const Control& control) {
    return dynamic_cast<const TextBox*>(&control) || dynamic_cast<const ListBox*>(&control) ||
           dynamic_cast<const ComboBox*>(&control);
}

std::vector<std::string> ItemsOf(const Control& control) {
    std::vector<std::string> items;
    if (const auto* list = dynamic_cast<const ListBox*>(&control)) {
        for (int i = 0; i < list->ListCount(); ++i) {
            items.push_back(list->List(i));
        }
    } else if (const auto* combo = dynamic_cast<const ComboBox*>(&control)) {
        for (int i = 0; i < combo->ListCount(); ++i) {
            items.push_back(combo->List(i));
        }
    }
    return items;
}

std::string WindowText(HWND window) {
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(
        static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

FormWindow::FormWindow(Form& form, Win32Resources& resources)
    : form_(&form), resources_(resources) {
    RegisterFormClass();
    const DWORD style = StyleFor(form);
    const DWORD exStyle = ExStyleFor(form);
    RECT frame{0, 0, form.ClientWidth(), form.ClientHeight()};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    window_ = CreateWindowExA(exStyle, kClassName, "", style, CW_USEDEFAULT, CW_USEDEFAULT,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    if (!window_) {
        // Without its window the form could not show, and the program would end as if the
        // user had closed it.
        throw std::runtime_error("The window of " + form.Name() + " could not be made (error " +
                                 std::to_string(GetLastError()) + ")");
    }
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    SyncWindow();
    SyncChildren();
}

FormWindow::~FormWindow() {
    form_ = nullptr;
    DestroyWindow(tooltip_);
    DestroyWindow(window_);
    for (auto& [control, child] : children_) {
        if (child.brush) {
            DeleteObject(child.brush);
        }
    }
    for (auto& [pixels, bitmap] : bitmaps_) {
        DeleteObject(bitmap.handle);
    }
}

void FormWindow::Present() {
    SyncWindow();
    SyncChildren();
    const bool first = !shownBefore_;
    shownBefore_ = true;
    if (first) {
        RECT frame{};
        GetWindowRect(window_, &frame);
        RECT work{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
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
            const auto* textBox = dynamic_cast<const TextBox*>(control.get());
            if (textBox && textBox->Visible() && textBox->Enabled()) {
                focused_ = children_.at(textBox).window;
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
        SyncWindow();
        InvalidateRect(window_, nullptr, FALSE);
        return;
    }
    if (Child* child = Made(*control)) {
        // Lists may change item by item; they are brought in step once, when next drawn or
        // asked for.
        child->stale = true;
        if (dynamic_cast<const TextBox*>(control)) {
            SyncChild(*control, *child);
        }
    }
    SyncTips();
    // A control that moved leaves its old place to be drawn again too.
    const Rect place = control->Place();
    const auto [known, added] = places_.try_emplace(control, place);
    for (const Rect& area : {known->second, place}) {
        const RECT box = ToRECT(area);
        InvalidateRect(window_, &box, FALSE);
    }
    known->second = place;
}

HWND FormWindow::ChildFor(const Control& control) {
    Child* child = form_ ? Made(control) : nullptr;
    if (!child) {
        return nullptr;
    }
    // The form tells the window of changes only while it is shown.
    SyncChild(control, *child);
    return child->window;
}

void FormWindow::Retire() {
    form_ = nullptr;
    ShowWindow(window_, SW_HIDE);
}

void FormWindow::SyncWindow() {
    SetWindowTextA(window_, platform::ToSystemCodePage(form_->Caption()).c_str());
    if (!form_->Icon().IsEmpty()) {
        SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(resources_.BigIcon()));
        SendMessageA(window_, WM_SETICON, ICON_SMALL,
                     reinterpret_cast<LPARAM>(resources_.SmallIcon()));
    }
}

void FormWindow::SyncChildren() {
    for (const auto& control : form_->Controls()) {
        if (Child* child = Made(*control); child && child->stale) {
            SyncChild(*control, *child);
        }
    }
    SyncTips();
}

FormWindow::Child* FormWindow::Made(const Control& control) {
    if (!IsWindowed(control)) {
        return nullptr;
    }
    Child& child = children_[&control];
    if (child.window) {
        return &child;
    }
    const char* className = "EDIT";
    DWORD style = WS_CHILD | WS_TABSTOP;
    DWORD exStyle = 0;
    if (dynamic_cast<const TextBox*>(&control)) {
        style |= ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
    } else if (dynamic_cast<const ListBox*>(&control)) {
        className = "LISTBOX";
        style |= WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT |
                 LBS_NOTIFY;
    } else {
        className = "COMBOBOX";
        style |= WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
    }
    const Rect place = control.Place();
    child.window = CreateWindowExA(exStyle, className, "", style, place.left, place.top,
                                   place.width, place.height, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextChildId_++)),
                                   GetModuleHandleA(nullptr), nullptr);
    SendMessageA(child.window, WM_SETFONT,
                 reinterpret_cast<WPARAM>(resources_.FontFor(form_->Font())), FALSE);
    return &child;
}

void FormWindow::SyncChild(const Control& control, Child& child) {
    child.stale = false;
    const Rect place = control.Place();
    int height = place.height;
    if (dynamic_cast<const ComboBox*>(&control)) {
        // A drop-down list's window is as tall as the box and its opened list together.
        const auto item = static_cast<int>(SendMessageA(child.window, CB_GETITEMHEIGHT, 0, 0));
        height += kDropDownItems * item + 2;
    }
    SetWindowPos(child.window, nullptr, place.left, place.top, place.width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    EnableWindow(child.window, control.Enabled());
    if (const auto* textBox = dynamic_cast<const TextBox*>(&control)) {
        const std::string text = platform::ToSystemCodePage(textBox->Text());
        if (WindowText(child.window) != text) {
            settingText_ = true;
            SetWindowTextA(child.window, text.c_str());
            settingText_ = false;
        }
        if (!child.brush || child.backColor != textBox->BackColor()) {
            if (child.brush) {
                DeleteObject(child.brush);
            }
            child.backColor = textBox->BackColor();
            child.brush = CreateSolidBrush(ToColorRef(child.backColor));
            InvalidateRect(child.window, nullptr, TRUE);
        }
    } else {
        const bool list = dynamic_cast<const ListBox*>(&control) != nullptr;
        std::vector<std::string> items = ItemsOf(control);
        if (items != child.items) {
            SendMessageA(child.window, list ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
            for (const std::string& item : items) {
                const std::string text = platform::ToSystemCodePage(item);
                SendMessageA(child.window, list ? LB_ADDSTRING : CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(text.c_str()));
            }
            child.items = std::move(items);
        }
        if (list) {
            SendMessageA(child.window, LB_SETCURSEL,
                         static_cast<WPARAM>(static_cast<const ListBox&>(control).ListIndex()), 0);
        }
    }
    ShowWindow(child.window, control.Visible() ? SW_SHOWNA : SW_HIDE);
}

void FormWindow::SyncTips() {
    std::vector<Tip> tips;
    for (const auto& control : form_->Controls()) {
        if (control->Visible() && !control->ToolTip().empty()) {
            tips.push_back({control->Place(), platform::ToSystemCodePage(control->ToolTip())});
        }
    }
    if (tips == tips_) {
        return;
    }
    for (size_t id = 0; id < tips_.size(); ++id) {
        TTTOOLINFOA tool{};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.hwnd = window_;
        tool.uId = id;
        SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    tips_ = std::move(tips);
    for (size_t id = 0; id < tips_.size(); ++id) {
        TTTOOLINFOA tool{};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = id;
        tool.rect = ToRECT(tips_[id].place);
        tool.lpszText = tips_[id].text.data();
        SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

Control* FormWindow::ControlOf(HWND child) const {
    for (const auto& control : form_->Controls()) {
        const auto made = children_.find(control.get());
        if (made != children_.end() && made->second.window == child) {
            return control.get();
        }
    }
    return nullptr;
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self || !self->form_) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // No exception may unwind through the system's code that called this: the first one is
    // kept, and the event loop ends and hands it on.
    try {
        return self->Answer(message, wParam, lParam);
    } catch (const std::exception&) {
        if (!failure) {
            failure = std::current_exception();
        }
        PostQuitMessage(1);
        return 0;
    }
}

std::exception_ptr FormWindow::TakeFailure() {
    return std::exchange(failure, nullptr);
}

LRESULT FormWindow::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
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
                SetCursor(resources_.CursorFor(control ? control->MouseCursor() : Cursor::Arrow));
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
            if (HIWORD(wParam) == EN_CHANGE && !settingText_) {
                const HWND edit = reinterpret_cast<HWND>(lParam);
                if (auto* textBox = dynamic_cast<TextBox*>(ControlOf(edit))) {
                    textBox->TextEdited(platform::FromSystemCodePage(WindowText(edit)));
                }
                return 0;
            }
            if (HIWORD(wParam) == LBN_SELCHANGE) {
                const HWND list = reinterpret_cast<HWND>(lParam);
                if (auto* listBox = dynamic_cast<ListBox*>(ControlOf(list))) {
                    listBox->UserSelected(static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)));
                }
                return 0;
            }
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            if (const Control* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
                const Child& child = children_.at(control);
                if (child.brush) {
                    const auto dc = reinterpret_cast<HDC>(wParam);
                    SetBkColor(dc, ToColorRef(child.backColor));
                    SetTextColor(dc, RGB(0, 0, 0));
                    return reinterpret_cast<LRESULT>(child.brush);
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
                forms::ReleaseCapture();
            }
            return 0;
        case WM_CLOSE:
            // The form decides: unloading it has the back end hide this window.
            form_->Unload();
            return 0;
        default:
            if (Mouse(message, wParam, lParam)) {
                return 0;
            }
            break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

bool FormWindow::Mouse(UINT message, WPARAM wParam, LPARAM lParam) {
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
    SyncChildren();
    const RECT area = paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        // Drawn off screen first, so that nothing flickers; in the window's own coordinates.
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP buffer = CreateCompatibleBitmap(screen, width, height);
        const HGDIOBJ oldBuffer = SelectObject(memory, buffer);
        SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
        const HBRUSH back = CreateSolidBrush(ToColorRef(form_->BackColor()));
        FillRect(memory, &area, back);
        DeleteObject(back);
        const Picture& background = form_->BackgroundPicture();
        DrawPicture(memory, background, {0, 0, background.Width(), background.Height()}, false);
        for (const auto& control : form_->Controls()) {
            const RECT box = ToRECT(control->Place());
            RECT shared{};
            if (control->Visible() && !IsWindowed(*control) &&
                IntersectRect(&shared, &box, &area)) {
                const int saved = SaveDC(memory);
                IntersectClipRect(memory, box.left, box.top, box.right, box.bottom);
                PaintControl(memory, *control);
                RestoreDC(memory, saved);
            }
        }
        BitBlt(screen, area.left, area.top, width, height, memory, area.left, area.top, SRCCOPY);
        SelectObject(memory, oldBuffer);
        DeleteObject(buffer);
        DeleteDC(memory);
        DropUnusedBitmaps();
    }
    EndPaint(window_, &paint);
}

void FormWindow::DropUnusedBitmaps() {
    std::vector<const uint8_t*> held{form_->BackgroundPicture().Pixels().data()};
    for (const auto& control : form_->Controls()) {
        if (const auto* image = dynamic_cast<const Image*>(control.get())) {
            held.push_back(image->Picture().Pixels().data());
        }
    }
    std::erase_if(bitmaps_, [&held](const auto& entry) {
        const bool unused = std::find(held.begin(), held.end(), entry.first) == held.end();
        if (unused) {
            DeleteObject(entry.second.handle);
        }
        return unused;
    });
}

void FormWindow::PaintControl(HDC target, const Control& control) {
    RECT box = ToRECT(control.Place());
    if (const auto* image = dynamic_cast<const Image*>(&control)) {
        DrawPicture(target, image->Picture(), control.Place(), image->Stretch());
        if (image->Border()) {
            FrameRect(target, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
    } else if (const auto* label = dynamic_cast<const Label*>(&control)) {
        SelectObject(target, resources_.FontFor(label->TextFont()));
        SetBkMode(target, TRANSPARENT);
        SetTextColor(target, ToColorRef(label->ForeColor()));
        const std::string text = platform::ToSystemCodePage(label->Caption());
        DrawTextA(target, text.c_str(), static_cast<int>(text.size()), &box,
                  DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    } else if (const auto* button = dynamic_cast<const CommandButton*>(&control)) {
        DrawFrameControl(target, &box, DFC_BUTTON,
                         DFCS_BUTTONPUSH | (button->Enabled() ? 0 : DFCS_INACTIVE));
        SelectObject(target, resources_.FontFor(form_->Font()));
        SetBkMode(target, TRANSPARENT);
        SetTextColor(target, GetSysColor(button->Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        const std::string text = platform::ToSystemCodePage(button->Caption());
        DrawTextA(target, text.c_str(), static_cast<int>(text.size()), &box,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void FormWindow::DrawPicture(HDC target, const Picture& picture, const Rect& box, bool stretch) {
    if (picture.IsEmpty()) {
        return;
    }
    const HDC source = CreateCompatibleDC(target);
    const HGDIOBJ old = SelectObject(source, BitmapFor(picture));
    if (stretch) {
        SetStretchBltMode(target, HALFTONE);
        SetBrushOrgEx(target, 0, 0, nullptr);
        StretchBlt(target, box.left, box.top, box.width, box.height, source, 0, 0, picture.Width(),
                   picture.Height(), SRCCOPY);
    } else {
        BitBlt(target, box.left, box.top, picture.Width(), picture.Height(), source, 0, 0, SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
}

HBITMAP FormWindow::BitmapFor(const Picture& picture) {
    Bitmap& bitmap = bitmaps_[picture.Pixels().data()];
    if (bitmap.handle) {
        return bitmap.handle;
    }
    // The entry keeps a copy of the picture, so that its pixels, the entry's key, stay put.
    bitmap.picture = picture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -picture.Height();
    info.bmiHeader.biPlanes = 1;
    // As many bytes a pixel as the picture has; the system's rows end on a 4-byte boundary.
    const auto channels = static_cast<size_t>(picture.BytesPerPixel());
    info.bmiHeader.biBitCount = static_cast<WORD>(channels * 8);
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap.handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap.handle) {
        return nullptr;
    }
    // The forms' pixels are red first; the system's are blue first.
    const size_t rowBytes = static_cast<size_t>(picture.Width()) * channels;
    const size_t stride = (rowBytes + 3) / 4 * 4;
    const uint8_t* in = picture.Pixels().data();
    for (size_t y = 0; y < static_cast<size_t>(picture.Height()); ++y) {
        uint8_t* out = static_cast<uint8_t*>(bits) + y * stride;
        for (size_t i = 0; i < rowBytes; i += channels, in += channels) {
            out[i] = in[2];
            out[i + 1] = in[1];
            out[i + 2] = in[0];
            if (channels == 4) {
                out[i + 3] = in[3];
            }
        }
    }
    return bitmap.handle;
}

}  // namespace forms
