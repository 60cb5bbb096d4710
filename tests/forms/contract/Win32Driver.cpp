/*
 * Drives the Win32 back end through real system input and reads back what its windows show. A
 * message-only window of the driver's receives posted actions and a 10 ms timer. While a box or
 * folder dialog is awaited, each timer tick looks for a visible dialog on this thread and answers
 * the oldest queued request by pressing one of its buttons. Input goes through SendInput at screen
 * points mapped from form client points, and each step pumps the thread's messages until they go
 * quiet, so its effects have landed before the next query.
 */
#include "Win32Driver.h"

#include <cwchar>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/win32/WideText.h"

namespace forms::test {
namespace {

constexpr wchar_t kDriverClass[] = L"VandrelTestDriver";
// Posted to the driver window to run the oldest action given to Later.
constexpr UINT kRunLater = WM_APP;
// Id of the timer that polls for an awaited box or dialog.
constexpr UINT_PTR kWatchModal = 1;
// The control of a message box that holds its message.
constexpr int kMessageId = 0xFFFF;

HWND WindowOf(Form& form) {
    return reinterpret_cast<HWND>(form.hWnd());
}

std::wstring ClassOf(HWND window) {
    // Class names longer than the buffer are cut short; on failure the zeroed buffer yields an
    // empty name.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::string TextOf(HWND window) {
    // One unit more than the length leaves room for the terminator; the string is then cut to the
    // count actually copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return platform::win32::Utf8(text);
}

// Windows of a class, as an enumeration of the system collects them.
struct WindowSearch {
    const wchar_t* className;
    std::vector<HWND> found;
};

// Returns TRUE for every window so the enumeration never stops early.
BOOL CALLBACK CollectOfClass(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    if (ClassOf(window) == search.className) {
        search.found.push_back(window);
    }
    return TRUE;
}

// The top-level windows of this thread with the class, the hidden ones too.
std::vector<HWND> ThreadWindows(const wchar_t* className) {
    WindowSearch search{className, {}};
    EnumThreadWindows(GetCurrentThreadId(), &CollectOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The child windows of the window with the class.
std::vector<HWND> Children(HWND parent, const wchar_t* className) {
    WindowSearch search{className, {}};
    // EnumChildWindows also visits the children of children, so nested windows of the class are
    // found too.
    EnumChildWindows(parent, &CollectOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BoxIcon IconOf(HWND box) {
    // A box shows its icon in a static control of icon style; hidden ones are passed over.
    for (const HWND shown : Children(box, L"Static")) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(shown, GWL_STYLE));
        if ((style & SS_TYPEMASK) != SS_ICON || !IsWindowVisible(shown)) {
            continue;
        }
        const auto icon = reinterpret_cast<HICON>(SendMessageW(shown, STM_GETICON, 0, 0));
        const std::pair<LPCSTR, BoxIcon> icons[] = {{IDI_HAND, BoxIcon::Critical},
                                                    {IDI_QUESTION, BoxIcon::Question},
                                                    {IDI_EXCLAMATION, BoxIcon::Exclamation},
                                                    {IDI_ASTERISK, BoxIcon::Information}};
        for (const auto& [name, kind] : icons) {
            // System icons loaded with no module are shared, so the box's handle equals the one
            // loaded here for the same icon; the null check keeps a box without an icon from
            // matching a failed load.
            if (icon && icon == LoadIconA(nullptr, name)) {
                return kind;
            }
        }
    }
    return BoxIcon::None;
}

// The name of the tree's selected item.
std::wstring SelectedName(HWND tree) {
    wchar_t name[MAX_PATH] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    // TVGN_CARET asks for the selected item; with none, or when reading fails, the name is empty.
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    item.pszText = name;
    item.cchTextMax = MAX_PATH;
    if (!item.hItem || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) {
        return {};
    }
    return name;
}

void PressButton(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
}

}  // namespace

// Registers the driver's window class and creates a message-only window, which is never shown but
// receives posted messages and timers on this thread.
Win32Driver::Win32Driver() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kDriverClass;
    RegisterClassExW(&windowClass);
    driverWindow_ = CreateWindowExW(0, kDriverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    // Procedure finds the driver through the user data; messages sent before this line see null
    // and go to the default handler.
    SetWindowLongPtrW(driverWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Driver::~Win32Driver() {
    DestroyWindow(driverWindow_);
}

LRESULT CALLBACK Win32Driver::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Win32Driver*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Each posted message runs the oldest queued action once, and the action is moved out and
    // popped before it runs, so an action that calls Later again only appends to the queue.
    if (self && message == kRunLater && !self->later_.empty()) {
        const std::function<void()> action = std::move(self->later_.front());
        self->later_.pop_front();
        action();
        return 0;
    }
    // The watch timer fires only while some loop on this thread dispatches messages, such as the
    // modal loop of the box being waited for.
    if (self && message == WM_TIMER && wParam == kWatchModal) {
        self->AnswerModal();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32Driver::AnswerModal() {
    // "#32770" is the system's dialog class; hidden dialogs are skipped.
    for (const HWND dialog : ThreadWindows(L"#32770")) {
        if (!IsWindowVisible(dialog)) {
            continue;
        }
        // A dialog with a tree view is taken as the folder dialog, and any other as a message box.
        const bool folderDialog = !Children(dialog, L"SysTreeView32").empty();
        if (!folderDialog && !boxes_.empty()) {
            // The timer is stopped before whileWaiting runs, so a message loop inside that
            // callback cannot answer the same box twice.
            KillTimer(driverWindow_, kWatchModal);
            const BoxAnswer answer = std::move(boxes_.front());
            boxes_.pop_front();
            SeenBox seen;
            seen.title = TextOf(dialog);
            seen.text = TextOf(GetDlgItem(dialog, kMessageId));
            seen.icon = IconOf(dialog);
            // Collects the visible buttons in the order Yes, No, Ok.
            for (const auto& [id, button] :
                 {std::pair{IDYES, BoxButton::Yes}, {IDNO, BoxButton::No}, {IDOK, BoxButton::Ok}}) {
                const HWND shown = GetDlgItem(dialog, id);
                if (shown && IsWindowVisible(shown)) {
                    seen.buttons.push_back(button);
                }
            }
            seen.owner = reinterpret_cast<intptr_t>(GetWindow(dialog, GW_OWNER));
            if (answer.whileWaiting) {
                answer.whileWaiting(seen);
            }
            // Any button other than Yes or No presses Ok.
            const int id = answer.button == BoxButton::Yes  ? IDYES
                           : answer.button == BoxButton::No ? IDNO
                                                            : IDOK;
            PressButton(GetDlgItem(dialog, id));
            return;
        }
        // The dialog takes a folder once its tree is filled.
        const std::vector<HWND> trees = Children(dialog, L"SysTreeView32");
        // The && keeps trees.front() from being read when the dialog has no tree.
        const bool ready = folderDialog && SendMessageW(trees.front(), TVM_GETCOUNT, 0, 0) > 0;
        if (ready && !folders_.empty()) {
            FolderAnswer& answer = folders_.front();
            if (answer.whileOpen) {
                // Runs once, with the timer off: it may wait for the system itself.
                KillTimer(driverWindow_, kWatchModal);
                std::exchange(answer.whileOpen, nullptr)();
                SetTimer(driverWindow_, kWatchModal, 10, nullptr);
            }
            if (answer.folder) {
                // When the path has no backslash, find_last_of gives npos, npos plus one wraps to
                // zero, and the whole path is compared with the selected name.
                const std::wstring path = platform::win32::Wide(*answer.folder);
                SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE,
                             reinterpret_cast<LPARAM>(path.c_str()));
                // The tree may still be filling: the next look tries again.
                if (SelectedName(trees.front()) != path.substr(path.find_last_of(L'\\') + 1)) {
                    return;
                }
            }
            KillTimer(driverWindow_, kWatchModal);
            // A folder confirms with OK, and no folder cancels the dialog.
            const bool confirm = answer.folder.has_value();
            folders_.pop_front();
            PressButton(GetDlgItem(dialog, confirm ? IDOK : IDCANCEL));
            return;
        }
    }
}

void Win32Driver::PointAt(Form& form, int x, int y) {
    // What the system still had for the windows (an activation, a window that went away)
    // comes before the user's next move.
    Pump();
    POINT at{x, y};
    ClientToScreen(WindowOf(form), &at);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute input spans 0 to 65535 across the screen, and the division rounds up. For x = 100
    // on a 1920-wide screen this gives 3414 rather than the truncated 3413: 3414 × 1920 / 65536 ≈
    // 100.01, while 3413 gives ≈ 99.99, one pixel short.
    input.mi.dx = static_cast<LONG>((at.x * 65536LL + width - 1) / width);
    input.mi.dy = static_cast<LONG>((at.y * 65536LL + height - 1) / height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

void Win32Driver::SendMouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void Win32Driver::Pump() {
    // Stops after three rounds in a row that find nothing, each waiting up to 10 ms for new input;
    // any message resets the count, so a busy queue keeps it running.
    for (int quiet = 0; quiet < 3;) {
        MSG message{};
        bool any = false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The quit is posted again so the caller's loop still sees it.
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
            any = true;
        }
        if (any) {
            quiet = 0;
        } else {
            ++quiet;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
}

// Press, Release and Move pump after the input so the windows have handled it before the test
// looks.
void Win32Driver::Press(Form& form, int x, int y) {
    PointAt(form, x, y);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump();
}

void Win32Driver::Release(Form& form, int x, int y) {
    PointAt(form, x, y);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Pump();
}

void Win32Driver::Move(Form& form, int x, int y) {
    PointAt(form, x, y);
    Pump();
}

void Win32Driver::Type(const std::string& text) {
    Pump();
    std::vector<INPUT> keys;
    // Each UTF-16 unit becomes a Unicode key down and key up; a character outside the basic plane
    // is sent as its two surrogate units.
    for (const wchar_t unit : platform::win32::Wide(text)) {
        INPUT key{};
        key.type = INPUT_KEYBOARD;
        key.ki.wScan = static_cast<WORD>(unit);
        key.ki.dwFlags = KEYEVENTF_UNICODE;
        keys.push_back(key);
        key.ki.dwFlags |= KEYEVENTF_KEYUP;
        keys.push_back(key);
    }
    // All keys go in one call, so other input cannot come between them.
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    Pump();
}

void Win32Driver::Pick(ListBox& list, int index) {
    const HWND window = ChildOf(list);
    RECT item{};
    // The item's rectangle is in the list's client coordinates; its centre is mapped to the
    // form's, so the pick is a real click like any other.
    SendMessageW(window, LB_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    MapWindowPoints(window, WindowOf(list.Parent()), &at, 1);
    Press(list.Parent(), at.x, at.y);
    Release(list.Parent(), at.x, at.y);
}

void Win32Driver::Close(Form& form) {
    // As the close box and the taskbar do: the system gives a window that takes no input no
    // close command either.
    if (IsWindowEnabled(WindowOf(form))) {
        PostMessageW(WindowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    Pump();
}

void Win32Driver::TakeMouse() {
    // A hidden popup takes the mouse capture, and the pump lets the form handle losing it before
    // the capture is released and the popup destroyed.
    const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    SetCapture(other);
    Pump();
    ::ReleaseCapture();
    DestroyWindow(other);
    Pump();
}

void Win32Driver::Place(Form& form, int left, int top) {
    // Only moves the form; its size, z-order and activation stay as they were.
    SetWindowPos(WindowOf(form), nullptr, left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
}

void Win32Driver::AnswerNextBox(BoxButton button,
                                std::function<void(const SeenBox&)> whileWaiting) {
    boxes_.push_back({button, std::move(whileWaiting)});
    // Starts or restarts the 10 ms watch, which AnswerModal stops once it acts.
    SetTimer(driverWindow_, kWatchModal, 10, nullptr);
}

void Win32Driver::AnswerNextFolderDialog(std::optional<std::string> folder,
                                         std::function<void()> whileOpen) {
    folders_.push_back({std::move(folder), std::move(whileOpen)});
    SetTimer(driverWindow_, kWatchModal, 10, nullptr);
}

void Win32Driver::Later(std::function<void()> action) {
    later_.push_back(std::move(action));
    // The action runs when a loop on this thread dispatches the posted message; actions run in the
    // order given.
    PostMessageW(driverWindow_, kRunLater, 0, 0);
}

Cursor Win32Driver::CursorAt(Form& form, int x, int y) {
    // The pointer comes onto the point from outside the window.
    PointAt(form, -10, -10);
    Pump();
    PointAt(form, x, y);
    Pump();
    const HCURSOR shown = GetCursor();
    // IDC_HAND and a module cursor named HAND both count as the hand; any other cursor reads as
    // the arrow.
    if (shown == LoadCursorA(nullptr, IDC_IBEAM)) {
        return Cursor::IBeam;
    }
    if (shown == LoadCursorW(GetModuleHandleW(nullptr), L"HAND") ||
        shown == LoadCursorA(nullptr, IDC_HAND)) {
        return Cursor::Hand;
    }
    return Cursor::Arrow;
}

std::string Win32Driver::ToolTipAt(Form& form, int x, int y) {
    const HWND window = WindowOf(form);
    // Tooltip windows are top-level windows of this thread; only those owned by the form are
    // asked.
    for (const HWND tips : ThreadWindows(TOOLTIPS_CLASSW)) {
        if (GetWindow(tips, GW_OWNER) != window) {
            continue;
        }
        wchar_t text[1024] = {};
        TTHITTESTINFOW hit{};
        hit.hwnd = window;
        hit.pt = {x, y};
        // The hit test takes the point in the form's client coordinates and writes the tip's text
        // into the 1024-unit buffer.
        hit.ti.cbSize = TTTOOLINFOW_V2_SIZE;
        hit.ti.lpszText = text;
        if (SendMessageW(tips, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) {
            return platform::win32::Utf8(text);
        }
    }
    return {};
}

std::optional<Color> Win32Driver::ColorAt(Form& form, int x, int y) {
    const HWND window = WindowOf(form);
    POINT at{x, y};
    // The pixel is read from the child that shows the point, skipping hidden ones, in that child's
    // own client coordinates.
    const HWND shown = ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE);
    MapWindowPoints(window, shown, &at, 1);
    // What the window shows once it has drawn what it was told to draw again.
    UpdateWindow(window);
    UpdateWindow(shown);
    const HDC screen = GetDC(shown);
    const COLORREF pixel = GetPixel(screen, at.x, at.y);
    ReleaseDC(shown, screen);
    // CLR_INVALID, as for a point outside the clipping region, gives no colour.
    if (pixel == CLR_INVALID) {
        return std::nullopt;
    }
    return Color{GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
}

WindowLook Win32Driver::Look(Form& form) {
    WindowLook look;
    const HWND window = WindowOf(form);
    look.shown = IsWindowVisible(window) != FALSE;
    look.minimized = IsIconic(window) != FALSE;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    // A tool window counts as Tool whatever its caption; otherwise a style lacking either bit of
    // WS_CAPTION counts as Borderless.
    look.kind = (exStyle & WS_EX_TOOLWINDOW)         ? WindowKind::Tool
                : (style & WS_CAPTION) != WS_CAPTION ? WindowKind::Borderless
                                                     : WindowKind::Normal;
    look.caption = TextOf(window);
    look.hasIcon = SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0;
    RECT client{};
    GetClientRect(window, &client);
    // The client rectangle starts at 0,0, so its right and bottom are the width and height.
    look.clientWidth = client.right;
    look.clientHeight = client.bottom;
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Half the difference of the two sums is the distance between the two centres along one axis.
    const auto offset = [](LONG a0, LONG a1, LONG b0, LONG b1) {
        return std::abs((a0 + a1) - (b0 + b1)) / 2;
    };
    // With a work area from 0 to 1920 and a frame from 661 to 1261, the sums are 1920 and 1922, an
    // offset of 1; the form counts as centred while both offsets together are at most 2.
    look.centred = offset(frame.left, frame.right, work.left, work.right) +
                       offset(frame.top, frame.bottom, work.top, work.bottom) <=
                   2;
    return look;
}

HWND Win32Driver::ChildOf(Control& control) {
    // Paints what is pending in the form first, so the child is read as it shows once drawn.
    UpdateWindow(WindowOf(control.Parent()));
    return reinterpret_cast<HWND>(control.hWnd());
}

std::string Win32Driver::ShownText(TextBox& textBox) {
    return TextOf(ChildOf(textBox));
}

std::vector<std::string> Win32Driver::ShownItems(Control& control) {
    const HWND window = ChildOf(control);
    // Any control other than a list box is read with the combo-box messages.
    const bool list = control.Kind() == ControlKind::ListBox;
    const auto count =
        static_cast<int>(SendMessageW(window, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0));
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) {
        const auto length =
            SendMessageW(window, list ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        // One unit more than the reported length holds the terminator, which the resize then
        // drops.
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        SendMessageW(window, list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        items.push_back(platform::win32::Utf8(text));
    }
    return items;
}

int Win32Driver::ShownSelection(ListBox& list) {
    // LB_GETCURSEL gives LB_ERR, -1, when nothing is selected.
    return static_cast<int>(SendMessageW(ChildOf(list), LB_GETCURSEL, 0, 0));
}

int Win32Driver::ShownExtent(ListBox& list) {
    return static_cast<int>(SendMessageW(ChildOf(list), LB_GETHORIZONTALEXTENT, 0, 0));
}

bool Win32Driver::ShownVisible(Control& control) {
    return IsWindowVisible(ChildOf(control)) != FALSE;
}

bool Win32Driver::ShownEnabled(Control& control) {
    return IsWindowEnabled(ChildOf(control)) != FALSE;
}

}  // namespace forms::test
