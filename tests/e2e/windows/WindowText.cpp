// Prints the text that a user picks up from the top-level window with the given title, in
// UTF-8: a message box's message, else the text of the window's first text box. Fails when no
// window has the title. It runs in the program's own Wine prefix, which is where it finds windows.
#include "platform/win32/Win32.h"

#include <cstdio>
#include <string>

namespace {

// The id that a message box gives the control holding its message.
constexpr int kMessageId = 0xFFFF;

// Asks the window itself: GetWindowText on another program's window gives only the text that
// it was made with, not what a text box holds now. The text comes in UTF-16, every character
// as the window holds it, and goes out in UTF-8.
std::string TextOf(HWND window) {
    std::wstring text(32768, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    const int size = static_cast<int>(copied);
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

BOOL CALLBACK FindEdit(HWND child, LPARAM found) {
    char name[16] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Edit") != 0) {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window-text TITLE\n");
        return 2;
    }
    const HWND window = FindWindowA(nullptr, argv[1]);
    if (!window) {
        return 1;
    }
    HWND source = GetDlgItem(window, kMessageId);
    if (!source) {
        EnumChildWindows(window, FindEdit, reinterpret_cast<LPARAM>(&source));
    }
    if (!source) {
        return 1;
    }
    std::fputs(TextOf(source).c_str(), stdout);
    return 0;
}
