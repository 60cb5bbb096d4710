#include "platform/FileSystem.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <exception>
#include <optional>
#include <string>
#include <utility>

// The shell's declarations come after windows.h's.
// clang-format off
#include "platform/win32/Win32.h"
#include <shlobj.h>
// clang-format on

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/ReplaceNames.h"
#include "platform/Text.h"
#include "platform/win32/FolderListing.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Errors.h"

namespace platform {

namespace win32 {
FindNextEntry findNextEntry = FindNextFileW;
}  // namespace win32

using win32::ErrorFromSystemCode;
using win32::ThrowLastError;
using win32::Utf8;
using win32::Wide;

namespace {

constexpr uint32_t kFilterBits = kAttrHidden | kAttrSystem | kAttrDirectory;
// The characters that make the system's listing match more than one name.
constexpr std::string_view kWildcards = "*?<>\"";

// Closes a handle on the way out.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes now and reports whether the system accepted it.
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

void CopyAll(HANDLE from, HANDLE to) {
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, buffer, sizeof buffer, &got, nullptr)) {
            ThrowLastError();
        }
        if (got == 0) {
            return;
        }
        DWORD written = 0;
        if (!WriteFile(to, buffer, got, &written, nullptr)) {
            ThrowLastError();
        }
        if (written != got) {
            throw ErrorFromSystemCode(ERROR_DISK_FULL);
        }
    }
}

// The path that the system reaches through the path, every link followed; none when it
// leads nowhere.
std::optional<std::wstring> FinalPath(const std::wstring& path) {
    Handle handle(CreateFileW(path.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle.valid()) {
        return std::nullopt;
    }
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(
            handle.get(), buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            return std::nullopt;
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(length + 1);
    }
}

// Whether the texts name the same as the file system compares names: letter case ignored, code
// point by code point.
bool SameText(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() &&
           CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Removes the new files that earlier replaces of `name` left in the folder (a path ending in
// a separator, or empty) when they were cut short: files named as a replace names them, and
// nothing else. A folder or a link named so is left alone; Wine shows a Unix link as the file
// it leads to, so a file counts as a leftover only where the system really finds it there.
void RemoveLeftovers(const std::string& folder, const std::string& name) {
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW(Wide(folder + "." + name + ".*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    std::vector<std::wstring> leftovers;
    do {
        const bool plain = (entry.dwFileAttributes &
                            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
        if (plain && IsReplacementName(Utf8(entry.cFileName), name)) {
            leftovers.emplace_back(entry.cFileName);
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    const std::wstring wideFolder = Wide(folder);
    std::optional<std::wstring> place = FinalPath(folder.empty() ? L"." : wideFolder);
    if (place && place->back() != L'\\') {
        *place += L'\\';
    }
    for (const std::wstring& leftover : leftovers) {
        const std::wstring path = wideFolder + leftover;
        const std::optional<std::wstring> found = FinalPath(path);
        if (place && found && SameText(*found, *place + leftover)) {
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
    }
}

// Creates the new file of a replace beside the target, named as a replace names it, and
// gives it open for writing; an invalid handle, with the system's last error, on failure.
HANDLE CreateTempBeside(const std::string& folder, const std::string& name, std::wstring& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = Wide(folder + ReplacementName(name));
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

uint32_t ReadAttributes(std::string_view path) {
    const DWORD word = GetFileAttributesW(Wide(path).c_str());
    return word == INVALID_FILE_ATTRIBUTES ? kInvalidAttributes : word;
}

bool WriteAttributes(std::string_view path, uint32_t word) {
    return SetFileAttributesW(Wide(path).c_str(), word) != 0;
}

std::vector<std::string> ListEntries(std::string_view pattern, uint32_t mask) {
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW(Wide(pattern).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_NO_MORE_FILES) {
            return {};
        }
        throw ErrorFromSystemCode(error);
    }
    std::vector<std::string> names;
    DWORD error = ERROR_SUCCESS;
    while (error == ERROR_SUCCESS) {
        if ((entry.dwFileAttributes & kFilterBits & ~mask) == 0) {
            names.push_back(Utf8(entry.cFileName));
        }
        if (!win32::findNextEntry(search, &entry)) {
            error = GetLastError();
        }
    }
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        throw ErrorFromSystemCode(error);
    }
    return names;
}

// A name without wildcards is one question to the system about that name, which the system
// answers without reading the folder through: the listing of exactly that path stops at its
// one entry. Only a pattern takes a whole listing.
bool FileExists(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    if (SplitPath(path).name.find_first_of(kWildcards) == std::string::npos) {
        WIN32_FIND_DATAW entry{};
        const HANDLE search = FindFirstFileW(Wide(path).c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE) {
            return false;
        }
        FindClose(search);
        return (entry.dwFileAttributes & kFilterBits) == 0;
    }
    try {
        return !ListEntries(path, 0).empty();
    } catch (const std::exception&) {
        return false;
    }
}

void CopyFileOver(std::string_view source, std::string_view target) {
    Handle input(CreateFileW(Wide(source).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!input.valid()) {
        ThrowLastError();
    }
    const std::wstring wideTarget = Wide(target);
    const DWORD old = GetFileAttributesW(wideTarget.c_str());
    if (old == INVALID_FILE_ATTRIBUTES && GetLastError() != ERROR_FILE_NOT_FOUND) {
        ThrowLastError();
    }
    if (old != INVALID_FILE_ATTRIBUTES &&
        (old & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        throw ErrorFromSystemCode(ERROR_ACCESS_DENIED);
    }
    // The new content is written beside the target and moved over it in one step, so a
    // failure at any point leaves the old target whole.
    const PathParts parts = SplitPath(target);
    RemoveLeftovers(parts.folder, parts.name);
    std::wstring temp;
    Handle output(CreateTempBeside(parts.folder, parts.name, temp));
    if (!output.valid()) {
        ThrowLastError();
    }
    try {
        CopyAll(input.get(), output.get());
        if (!FlushFileBuffers(output.get()) || !output.Close()) {
            ThrowLastError();
        }
        // The target keeps its hidden and system bits, as the platform's own copy keeps them.
        if (old != INVALID_FILE_ATTRIBUTES &&
            (old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0 &&
            !SetFileAttributesW(temp.c_str(), old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                     FILE_ATTRIBUTE_ARCHIVE))) {
            ThrowLastError();
        }
        if (!MoveFileExW(temp.c_str(), wideTarget.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            ThrowLastError();
        }
    } catch (...) {
        output.Close();
        SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(temp.c_str());
        throw;
    }
}

std::vector<uint8_t> ReadRegularFile(std::string_view path, size_t maxSize) {
    const std::string name = SplitPath(path).name;
    Handle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
        ThrowLastError();
    }
    // A pipe or a device (a console, a serial port) is refused before anything is read.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        throw NotARegularFileError(name);
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        ThrowLastError();
    }
    if (static_cast<uint64_t>(size.QuadPart) > maxSize) {
        throw FileTooLargeError(name);
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(size.QuadPart));
    // The file may grow while it is read: the limit holds for what is read, not what was seen.
    uint8_t chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) {
            ThrowLastError();
        }
        if (got == 0) {
            return bytes;
        }
        if (got > maxSize - bytes.size()) {
            throw FileTooLargeError(name);
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

// Through the C runtime, whose failures tell a missing folder from a missing file as the
// other systems' do.
void WriteRegularFile(std::string_view path, std::string_view bytes, bool append) {
    struct RuntimeFile {
        int fd;
        ~RuntimeFile() {
            if (fd >= 0) {
                _close(fd);
            }
        }
    } file{_wopen(Wide(path).c_str(),
                  _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | (append ? _O_APPEND : 0),
                  _S_IREAD | _S_IWRITE)};
    if (file.fd < 0) {
        throw ErrorFromErrno(errno, path);
    }
    // A pipe or a device (a console, NUL) is refused before anything is written to it.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(file.fd))) != FILE_TYPE_DISK) {
        throw NotARegularFileError(SplitPath(path).name);
    }
    if (const errno_t error = append ? 0 : _chsize_s(file.fd, 0); error != 0) {
        throw ErrorFromErrno(error);
    }
    while (!bytes.empty()) {
        const int written = _write(file.fd, bytes.data(), static_cast<unsigned>(bytes.size()));
        if (written < 0) {
            throw ErrorFromErrno(errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    if (_close(std::exchange(file.fd, -1)) != 0) {
        throw ErrorFromErrno(errno);
    }
}

// Where a change through the path lands is where the system opens the file, every link
// followed, whatever kind of link the system shows it as (or none, as Wine shows a Unix
// symbolic link): the final paths of the file and of the folder decide.
bool StaysInside(std::string_view path, std::string_view folder) {
    const std::wstring widePath = Wide(path);
    if (GetFileAttributesW(widePath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    const std::optional<std::wstring> target = FinalPath(widePath);
    std::optional<std::wstring> base = FinalPath(Wide(folder));
    if (!target || !base) {
        return false;
    }
    if (base->back() != L'\\') {
        *base += L'\\';
    }
    return target->size() > base->size() &&
           SameText(std::wstring_view(*target).substr(0, base->size()), *base);
}

bool CreateFolderTree(intptr_t owner, std::string_view path) {
    if (path.empty()) {
        return false;
    }
    // The shell's folder maker takes full paths only.
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(Wide(path).c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        return false;
    }
    SHCreateDirectoryExW(reinterpret_cast<HWND>(owner), full, nullptr);
    const DWORD word = GetFileAttributesW(full);
    return word != INVALID_FILE_ATTRIBUTES && (word & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int DeleteMatching(std::string_view pattern) {
    const PathParts parts = SplitPath(pattern);
    // The system also matches a wildcard against short names ("k*.log" finds the short name
    // KORV~T2W.LOG of "korvix.logfile"); only files whose own name matches are deleted.
    const bool wildcard = parts.name.find_first_of("*?") != std::string::npos;
    int deleted = 0;
    for (const std::string& name : ListEntries(pattern, kAttrHidden | kAttrSystem)) {
        if (wildcard && !MatchesPattern(name, parts.name)) {
            continue;
        }
        if (DeleteFileW(Wide(parts.folder + name).c_str())) {
            ++deleted;
        }
    }
    return deleted;
}

std::optional<std::string> ShortForm(std::string_view path) {
    const std::wstring widePath = Wide(path);
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetShortPathNameW(widePath.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return std::nullopt;
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return Utf8(buffer);
        }
        buffer.resize(length);
    }
}

}  // namespace platform
