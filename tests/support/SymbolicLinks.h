#pragma once

#include <string>

#ifdef _WIN32
#include <algorithm>
#include <filesystem>

#include "platform/Paths.h"
#include "platform/win32/Win32.h"
// windows.h turns MessageBox into a macro; the forms' Backend::MessageBox keeps its name.
#undef MessageBox
#else
#include <unistd.h>
#endif

#include "TempFolder.h"
#include "TestSupport.h"

#ifdef _WIN32
namespace symbolic_links {

using UnixName = char*(CDECL*)(const wchar_t*);

// Wine's call that names a Windows path on the host; none where the system is no Wine.
inline UnixName WineUnixName() {
    return reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
}

// A path for a host program: a Windows path as the host names it, a relative one with the
// host's separators.
inline std::wstring OnHost(UnixName unixName, const std::string& path) {
    std::string text;
    if (platform::HasDriveLetter(path)) {
        char* name = unixName(PathOf(path).c_str());
        if (name != nullptr) {
            text = name;
            HeapFree(GetProcessHeap(), 0, name);
        }
    } else {
        text = path;
        std::replace(text.begin(), text.end(), '\\', '/');
    }
    return std::filesystem::path(PathOf(text)).wstring();
}

// Starts a host program through Wine. Wine hands out no handle of a host program, so the
// caller waits for what the program does to show.
inline bool StartOnHost(const wchar_t* program, std::wstring command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return false;
    }
    for (const HANDLE handle : {started.hThread, started.hProcess}) {
        if (handle != nullptr) {
            CloseHandle(handle);
        }
    }
    return true;
}

inline bool Shows(const std::string& path) {
    return GetFileAttributesW(PathOf(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace symbolic_links

// Makes a symbolic link at `link` that leads to `target` (absolute, or relative to the link's
// folder), as the system under the tests shows such links to its programs. Under Wine that is
// a Unix symbolic link, which Windows programs see as the file it leads to: the host's ln,
// started through Wine, makes it. Elsewhere on Windows the system's own call makes one. False
// when the system makes no link for this user. The target must exist: Wine shows no link
// that leads nowhere, and the link is known to be made once it shows.
inline bool MakeSymbolicLink(const std::string& target, const std::string& link) {
    using namespace symbolic_links;
    const UnixName unixName = WineUnixName();
    if (unixName == nullptr) {
        const DWORD kind = (GetFileAttributesW(PathOf(target).c_str()) & FILE_ATTRIBUTE_DIRECTORY)
                               ? SYMBOLIC_LINK_FLAG_DIRECTORY
                               : 0;
        return CreateSymbolicLinkW(PathOf(link).c_str(), PathOf(target).c_str(), kind) != 0;
    }
    return StartOnHost(L"Z:\\bin\\ln", L"ln -s -- \"" + OnHost(unixName, target) + L"\" \"" +
                                           OnHost(unixName, link) + L"\"") &&
           WaitFor([&] { return Shows(link); }, std::chrono::seconds(10));
}

// A temporary folder that may hold symbolic links. Under Wine a link whose target is gone is
// shown to no Windows program, which then cannot empty the folder: the host's rm, started
// through Wine, removes it, and it is gone once the system no longer shows it.
class TempFolderWithLinks : public TempFolder {
public:
    ~TempFolderWithLinks() {
        using namespace symbolic_links;
        const UnixName unixName = WineUnixName();
        if (unixName != nullptr &&
            StartOnHost(L"Z:\\bin\\rm", L"rm -rf -- \"" + OnHost(unixName, path()) + L"\"")) {
            WaitFor([this] { return !Shows(path()); }, std::chrono::seconds(10));
        }
    }
};
#else
inline bool MakeSymbolicLink(const std::string& target, const std::string& link) {
    return symlink(target.c_str(), link.c_str()) == 0;
}

// The temporary folder's own removal takes links away as they are.
using TempFolderWithLinks = TempFolder;
#endif
