// A stand-in for the Windows programs that the tool starts (the game, the archive tool). It
// records its working folder and its arguments, one a line, in "<its own path>.log", and with
// "--stay" as its first argument it then keeps running for a minute, to be found and ended.
// When STAND_IN_MUTEX names a mutex, it holds that mutex from before it records, as a running
// instance of the tool would.
#include "platform/win32/Win32.h"

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (const char* mutex = std::getenv("STAND_IN_MUTEX")) {
        CreateMutexA(nullptr, FALSE, mutex);
    }
    char self[MAX_PATH];
    char folder[MAX_PATH];
    const DWORD selfLength = GetModuleFileNameA(nullptr, self, MAX_PATH);
    const DWORD folderLength = GetCurrentDirectoryA(MAX_PATH, folder);
    if (selfLength == 0 || selfLength >= MAX_PATH || folderLength == 0 ||
        folderLength >= MAX_PATH) {
        return 2;
    }
    std::string record = std::string(folder) + "\n";
    for (int i = 1; i < argc; ++i) {
        record += std::string(argv[i]) + "\n";
    }
    // Written beside and moved into place, so a reader never sees half a record.
    const std::string log = std::string(self) + ".log";
    const std::string part = log + ".part";
    const HANDLE file = CreateFileA(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool ok =
        file != INVALID_HANDLE_VALUE &&
        WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr) &&
        written == record.size();
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    if (!ok || !MoveFileExA(part.c_str(), log.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--stay") == 0) {
        Sleep(60000);
    }
    return 0;
}
