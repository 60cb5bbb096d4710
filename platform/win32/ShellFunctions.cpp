/*
 * Looks up the shell32 and ole32 functions the program calls, filling each table once, on its
 * first use, through a function-local static. SystemDll loads a DLL by its full path in the system
 * folder, and Find stores each export in the table's typed pointer. Any failure throws; an
 * initializer that throws leaves its static unset, so the next call tries the whole load again.
 */
#include "platform/win32/ShellFunctions.h"

#include <string>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Errors.h"

namespace platform::win32 {
namespace {

// The system's DLL of that name, from the system's folder only: never one planted beside the
// program or in the working folder.
HMODULE SystemDll(const std::string& name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // A result of MAX_PATH or more is the size the path would need, so the buffer does not hold
    // the whole path.
    if (length == 0 || length >= MAX_PATH) {
        ThrowLastError();
    }
    const std::wstring path = std::wstring(folder, length) + L'\\' + Wide(name);
    const HMODULE dll = LoadLibraryW(path.c_str());
    if (!dll) {
        throw ErrorFromSystemCode(GetLastError(), name);
    }
    return dll;
}

template <class Function>
void Find(HMODULE dll, const char* name, Function& function) {
    const FARPROC found = GetProcAddress(dll, name);
    if (!found) {
        throw ErrorFromSystemCode(GetLastError(), name);
    }
    // The cast passes through a plain function pointer type because FARPROC's signature differs
    // from each target's.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

const Shell32& Shell32Functions() {
    static const Shell32 functions = [] {
        // The module is never freed, so the table's pointers stay valid for the rest of the
        // process.
        const HMODULE dll = SystemDll("shell32.dll");
        Shell32 found{};
        Find(dll, "ShellExecuteW", found.ShellExecuteW);
        Find(dll, "SHCreateDirectoryExW", found.SHCreateDirectoryExW);
        Find(dll, "SHBrowseForFolderW", found.SHBrowseForFolderW);
        Find(dll, "SHGetPathFromIDListW", found.SHGetPathFromIDListW);
        return found;
    }();
    return functions;
}

const Ole32& Ole32Functions() {
    static const Ole32 functions = [] {
        const HMODULE dll = SystemDll("ole32.dll");
        Ole32 found{};
        Find(dll, "CoInitializeEx", found.CoInitializeEx);
        Find(dll, "CoUninitialize", found.CoUninitialize);
        Find(dll, "CoTaskMemFree", found.CoTaskMemFree);
        return found;
    }();
    return functions;
}

}  // namespace platform::win32
