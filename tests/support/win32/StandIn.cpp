// A stand-in for the Windows programs that the tool starts (the game, the archive tool). It
// records its working folder and its arguments, one a line in UTF-8, in "<its own path>.log",
// and with "--stay" as its first argument it then keeps running for a minute, to be found and
// ended. When STAND_IN_MUTEX names a mutex, it holds that mutex from before it records, as a
// running instance of the tool would. It reads and names everything through the system's
// wide calls, so that a path outside the system code page is recorded as it is.
#include "platform/win32/Win32.h"

#include <cstdlib>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (const wchar_t* mutex = _wgetenv(L"STAND_IN_MUTEX")) {
        CreateMutexW(nullptr, FALSE, mutex);
    }
    wchar_t self[MAX_PATH];
    wchar_t folder[MAX_PATH];
    const DWORD selfLength = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const DWORD folderLength = GetCurrentDirectoryW(MAX_PATH, folder);
    if (selfLength == 0 || selfLength >= MAX_PATH || folderLength == 0 ||
        folderLength >= MAX_PATH) {
        return 2;
    }
    std::string record = Utf8(folder) + "\n";
    for (int i = 1; i < argc; ++i) {
        record += Utf8(argv[i]) + "\n";
    }
    // Written beside and moved into place, so a reader never sees half a record.
    const std::wstring log = std::wstring(self) + L".log";
    const std::wstring part = log + L".part";
    const HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool ok =
        file != INVALID_HANDLE_VALUE &&
        WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr) &&
        written == record.size();
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    if (!ok || !MoveFileExW(part.c_str(), log.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return 1;
    }
    if (argc > 1 && std::wstring(argv[1]) == L"--stay") {
        Sleep(60000);
    }
    return 0;
}
