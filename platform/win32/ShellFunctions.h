#pragma once

// COM's and the shell's declarations come after windows.h's.
// clang-format off
#include "platform/win32/Win32.h"
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
// clang-format on

// The shell's and COM's functions that the program calls, from DLLs that are loaded at the first
// call. shell32 brings shlwapi, shcore and COM with it, which cost start-up time and memory
// that only a shell request, the making of folders and the folder dialog need: the program
// imports neither shell32 nor ole32, and loads them from the system's folder when it needs
// them.
namespace platform::win32 {

struct Shell32 {
    decltype(&::ShellExecuteW) ShellExecuteW;
    decltype(&::SHCreateDirectoryExW) SHCreateDirectoryExW;
    decltype(&::SHBrowseForFolderW) SHBrowseForFolderW;
    decltype(&::SHGetPathFromIDListW) SHGetPathFromIDListW;
};

struct Ole32 {
    decltype(&::CoInitializeEx) CoInitializeEx;
    decltype(&::CoUninitialize) CoUninitialize;
    decltype(&::CoTaskMemFree) CoTaskMemFree;
};

// The functions, their DLL loaded at the first call. Throws the system's error when the DLL or
// a function cannot be had.
const Shell32& Shell32Functions();
const Ole32& Ole32Functions();

}  // namespace platform::win32
