/*
 * Implements the forms Backend on Win32, with all of its state held in one Win32BackendState. Each
 * form gets a FormWindow the first time it is shown or its handle is asked for. Hiding or
 * destroying the form moves that window to the retired list, and Run destroys retired windows only
 * between messages. Run pumps messages until no window is shown or a handler has stored a failure,
 * and it rethrows that failure to its caller. The message box and the folder dialog each run
 * inside a ModalScope. COM is started by the first folder dialog and ended in the destructor.
 */
#include "forms/win32/Win32Backend.h"

#include <cwchar>
#include <exception>
#include <utility>

#include "forms/win32/FormWindow.h"
#include "forms/win32/SystemHeaders.h"
#include "forms/win32/Win32BackendState.h"
#include "platform/win32/ShellFunctions.h"
#include "platform/win32/WideText.h"

namespace forms {

Win32Backend::Win32Backend() : state_(std::make_unique<Win32BackendState>()) {
    // This registers the ICC_WIN95_CLASSES window classes once, before any FormWindow is made, so
    // every window made later can use them.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

Win32Backend::~Win32Backend() {
    // The windows go first, while the state they were made with is still alive. CoUninitialize
    // runs only if CoInitializeEx succeeded, so the two stay balanced.
    state_->windows.clear();
    state_->retired.clear();
    if (state_->comReady) {
        platform::win32::Ole32Functions().CoUninitialize();
    }
}

int Win32Backend::Run() {
    MSG message{};
    // GetMessageW returns 0 on WM_QUIT and -1 on error. The loop also ends once the last shown
    // window is retired.
    while (!state_->failure && state_->AnyShown()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // Retire may run inside a handler of the very window it retires, so that window is kept
        // until its message has been dispatched.
        state_->retired.clear();
    }
    // A break skips the clearing inside the loop, so the retired windows are cleared here as well.
    state_->retired.clear();
    if (state_->failure) {
        // The loop ended for it; a quit that it left in the queue would end the next loop.
        MSG quit{};
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        // exchange leaves failure null, so a later Run starts clean.
        std::rethrow_exception(std::exchange(state_->failure, nullptr));
    }
    return 0;
}

void Win32Backend::ShowForm(Form& form) {
    state_->WindowFor(form).Present();
}

void Win32Backend::HideForm(Form& form) {
    // An unloaded form's window goes with it: the next showing is a fresh, centred window.
    state_->Retire(form);
}

void Win32Backend::FormDestroyed(Form& form) {
    state_->Retire(form);
}

void Win32Backend::FormChanged(Form& form, const Control* control) {
    if (FormWindow* window = state_->Find(form)) {
        window->Refresh(control);
    }
}

int Win32Backend::MessageBox(Form* owner, const std::string& text, int style,
                             const std::string& title) {
    // Owner is null when the owner form has no window on screen. The box then has no owner, and
    // ModalScope disables every window.
    const HWND window = state_->Owner(owner);
    const ModalScope modal(*state_, window);
    const UINT buttons = AsksYesNo(style) ? MB_YESNO : MB_OK;
    const int answer = MessageBoxW(window, platform::win32::Wide(text).c_str(),
                                   platform::win32::Wide(title).c_str(),
                                   buttons | static_cast<UINT>(style & 0x70) | MB_SETFOREGROUND);
    // Only Yes is told apart: an OK answer from an MB_OK box counts the same as No.
    return AnswerFor(style, answer == IDYES);
}

std::optional<std::string> Win32Backend::BrowseForFolder(Form& owner, const std::string& title) {
    const platform::win32::Shell32& shell = platform::win32::Shell32Functions();
    const platform::win32::Ole32& ole = platform::win32::Ole32Functions();
    // The dialog needs COM on this thread, from the first dialog on.
    if (!state_->comReady) {
        // A failed start leaves comReady false, so the next dialog tries again. The destructor
        // never balances a start that failed.
        state_->comReady = SUCCEEDED(ole.CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    const std::wstring shownTitle = platform::win32::Wide(title);
    BROWSEINFOW browse{};
    browse.hwndOwner = state_->Owner(&owner);
    browse.lpszTitle = shownTitle.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    const ModalScope modal(*state_, browse.hwndOwner);
    const PIDLIST_ABSOLUTE list = shell.SHBrowseForFolderW(&browse);
    if (!list) {
        return std::nullopt;
    }
    // The buffer is zeroed, so a path that is never written comes back as an empty string. wcsnlen
    // keeps the length within MAX_PATH.
    wchar_t path[MAX_PATH] = {};
    shell.SHGetPathFromIDListW(list, path);
    ole.CoTaskMemFree(list);
    return platform::win32::Utf8(std::wstring(path, wcsnlen(path, MAX_PATH)));
}

void Win32Backend::Minimize(Form& form) {
    if (FormWindow* window = state_->Find(form)) {
        ShowWindow(window->Handle(), SW_MINIMIZE);
    }
}

void Win32Backend::BeginMove(Form& form) {
    if (FormWindow* window = state_->Find(form)) {
        ::ReleaseCapture();
        // With capture released, a non-client button-down on HTCAPTION makes the system drag the
        // window as if its caption were pressed.
        SendMessageW(window->Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    }
}

double Win32Backend::TextWidthTwips(const Font& font, const std::string& text) {
    const HDC measure = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(measure, state_->resources.FontFor(font));
    const std::wstring shown = platform::win32::Wide(text);
    SIZE size{};
    GetTextExtentPoint32W(measure, shown.c_str(), static_cast<int>(shown.size()), &size);
    // The old font is selected back before DeleteDC. The cached font belongs to resources and must
    // not be deleted here.
    SelectObject(measure, old);
    DeleteDC(measure);
    return static_cast<double>(size.cx) * kTwipsPerPixel;
}

intptr_t Win32Backend::WindowHandle(Form& form, const Control* control) {
    // Asking for a handle creates the form's window even when the form has never been shown.
    FormWindow& window = state_->WindowFor(form);
    const HWND handle = control ? window.ChildFor(*control) : window.Handle();
    return reinterpret_cast<intptr_t>(handle);
}

}  // namespace forms
