#include "forms/win32/Win32Backend.h"

#include <cwchar>
#include <exception>
#include <unordered_map>
#include <vector>

#include "forms/win32/FormWindow.h"
#include "forms/win32/SystemHeaders.h"
#include "forms/win32/Win32Resources.h"
#include "platform/Text.h"
#include "platform/win32/WideText.h"

namespace forms {
namespace {

// Messages to the handles of this program's own windows go to the system; every other
// handle is left to the forms.
std::optional<intptr_t> SendToSystem(intptr_t handle, uint32_t message, intptr_t wParam,
                                     intptr_t lParam) {
    const auto window = reinterpret_cast<HWND>(handle);
    DWORD process = 0;
    if (!IsWindow(window) || !GetWindowThreadProcessId(window, &process) ||
        process != GetCurrentProcessId()) {
        return std::nullopt;
    }
    return SendMessageA(window, message, static_cast<WPARAM>(wParam), lParam);
}

}  // namespace

struct Win32Backend::Impl {
    Win32Resources resources;
    std::unordered_map<const Form*, std::unique_ptr<FormWindow>> windows;
    // Windows of forms that let go of them, destroyed once no handler of theirs runs.
    std::vector<std::unique_ptr<FormWindow>> retired;
    bool comReady = false;

    FormWindow* Find(const Form& form) const {
        const auto found = windows.find(&form);
        return found == windows.end() ? nullptr : found->second.get();
    }

    // A window that cannot be made throws and leaves no entry behind.
    FormWindow& Made(Form& form) {
        auto found = windows.find(&form);
        if (found == windows.end()) {
            found = windows.emplace(&form, std::make_unique<FormWindow>(form, resources)).first;
        }
        return *found->second;
    }

    // The owner's window for a modal dialog, when it is on screen.
    HWND Owner(const Form* form) const {
        const FormWindow* window = form ? Find(*form) : nullptr;
        return window && window->Shown() ? window->Handle() : nullptr;
    }

    void Retire(const Form& form) {
        const auto found = windows.find(&form);
        if (found != windows.end()) {
            found->second->Retire();
            retired.push_back(std::move(found->second));
            windows.erase(found);
        }
    }

    bool AnyShown() const {
        for (const auto& [form, window] : windows) {
            if (window->Shown()) {
                return true;
            }
        }
        return false;
    }
};

Win32Backend::Win32Backend() : impl_(std::make_unique<Impl>()) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The folder dialog needs COM on this thread.
    impl_->comReady = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    SetSystemMessageSender(&SendToSystem);
}

Win32Backend::~Win32Backend() {
    SetSystemMessageSender(nullptr);
    impl_->windows.clear();
    impl_->retired.clear();
    if (impl_->comReady) {
        CoUninitialize();
    }
}

int Win32Backend::Run() {
    MSG message{};
    while (impl_->AnyShown()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        impl_->retired.clear();
    }
    impl_->retired.clear();
    if (const std::exception_ptr failure = FormWindow::TakeFailure()) {
        std::rethrow_exception(failure);
    }
    return 0;
}

void Win32Backend::ShowForm(Form& form) {
    impl_->Made(form).Present();
}

void Win32Backend::HideForm(Form& form) {
    // An unloaded form's window goes with it: the next showing is a fresh, centred window.
    impl_->Retire(form);
}

void Win32Backend::FormDestroyed(Form& form) {
    impl_->Retire(form);
}

void Win32Backend::FormChanged(Form& form, const Control* control) {
    if (FormWindow* window = impl_->Find(form)) {
        window->Refresh(control);
    }
}

int Win32Backend::MessageBox(Form* owner, const std::string& text, int style,
                             const std::string& title) {
    const UINT buttons = AsksYesNo(style) ? MB_YESNO : MB_OK;
    const int answer = MessageBoxW(impl_->Owner(owner), platform::win32::Wide(text).c_str(),
                                   platform::win32::Wide(title).c_str(),
                                   buttons | static_cast<UINT>(style & 0x70) | MB_SETFOREGROUND);
    return AnswerFor(style, answer == IDYES);
}

std::optional<std::string> Win32Backend::BrowseForFolder(Form& owner, const std::string& title) {
    const std::wstring shownTitle = platform::win32::Wide(title);
    BROWSEINFOW browse{};
    browse.hwndOwner = impl_->Owner(&owner);
    browse.lpszTitle = shownTitle.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    const PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&browse);
    if (!list) {
        return std::nullopt;
    }
    wchar_t path[MAX_PATH] = {};
    SHGetPathFromIDListW(list, path);
    CoTaskMemFree(list);
    return platform::win32::Utf8(std::wstring_view(path, wcsnlen(path, MAX_PATH)));
}

void Win32Backend::Minimize(Form& form) {
    if (FormWindow* window = impl_->Find(form)) {
        ShowWindow(window->Handle(), SW_MINIMIZE);
    }
}

void Win32Backend::BeginMove(Form& form) {
    if (FormWindow* window = impl_->Find(form)) {
        ::ReleaseCapture();
        SendMessageA(window->Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    }
}

double Win32Backend::TextWidthTwips(const Font& font, const std::string& text) {
    const HDC measure = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(measure, impl_->resources.FontFor(font));
    const std::string shown = platform::ToSystemCodePage(text);
    SIZE size{};
    GetTextExtentPoint32A(measure, shown.c_str(), static_cast<int>(shown.size()), &size);
    SelectObject(measure, old);
    DeleteDC(measure);
    return static_cast<double>(size.cx) * kTwipsPerPixel;
}

intptr_t Win32Backend::WindowHandle(Form& form, const Control* control) {
    FormWindow& window = impl_->Made(form);
    const HWND handle = control ? window.ChildFor(*control) : window.Handle();
    return reinterpret_cast<intptr_t>(handle);
}

}  // namespace forms
