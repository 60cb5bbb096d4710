#include "platform/FileSystem.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <exception>
#include <string>
#include <utility>

// The shell's declarations come after windows.h's.
// clang-format off
#include "platform/win32/Win32.h"
#include <shlobj.h>
// clang-format on

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/win32/Win32Errors.h"

namespace platform {

using win32::ErrorFromSystemCode;
using win32::ThrowLastError;

namespace {

constexpr uint32_t kFilterBits = kAttrHidden | kAttrSystem | kAttrDirectory;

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

// A new empty file in the folder (a system path ending in a separator, or empty for the
// current folder) with a name of its own; the system picks the name and creates the file.
std::string CreateTempBeside(const std::string& folder) {
    char path[MAX_PATH];
    if (GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "vdl", 0, path) == 0) {
        ThrowLastError();
    }
    return path;
}

// The path that the system reaches through the path, every link followed; none when it
// leads nowhere.
std::optional<std::string> FinalPath(const std::string& path) {
    Handle handle(CreateFileA(path.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle.valid()) {
        return std::nullopt;
    }
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleA(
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

}  // namespace

uint32_t ReadAttributes(std::string_view path) {
    const DWORD word = GetFileAttributesA(NativePath(path).c_str());
    return word == INVALID_FILE_ATTRIBUTES ? kInvalidAttributes : word;
}

bool WriteAttributes(std::string_view path, uint32_t word) {
    return SetFileAttributesA(NativePath(path).c_str(), word) != 0;
}

std::vector<std::string> ListEntries(std::string_view pattern, uint32_t mask) {
    WIN32_FIND_DATAA entry{};
    const HANDLE search = FindFirstFileA(NativePath(pattern).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_NO_MORE_FILES) {
            return {};
        }
        throw ErrorFromSystemCode(error);
    }
    std::vector<std::string> names;
    DWORD error = ERROR_NO_MORE_FILES;
    do {
        if ((entry.dwFileAttributes & kFilterBits & ~mask) == 0) {
            names.push_back(FromSystemCodePage(entry.cFileName));
        }
    } while (FindNextFileA(search, &entry) || (error = GetLastError()) != ERROR_NO_MORE_FILES);
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        throw ErrorFromSystemCode(error);
    }
    return names;
}

bool FileExists(std::string_view path) {
    try {
        return !path.empty() && !ListEntries(path, 0).empty();
    } catch (const std::exception&) {
        return false;
    }
}

void CopyFileOver(std::string_view source, std::string_view target) {
    Handle input(CreateFileA(NativePath(source).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!input.valid()) {
        ThrowLastError();
    }
    const std::string native = NativePath(target);
    const DWORD old = GetFileAttributesA(native.c_str());
    if (old == INVALID_FILE_ATTRIBUTES && GetLastError() != ERROR_FILE_NOT_FOUND) {
        ThrowLastError();
    }
    if (old != INVALID_FILE_ATTRIBUTES &&
        (old & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        throw ErrorFromSystemCode(ERROR_ACCESS_DENIED);
    }
    // The new content is written beside the target and moved over it in one step, so a
    // failure at any point leaves the old target whole.
    const std::string temp = CreateTempBeside(SplitPath(native).folder);
    try {
        Handle output(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!output.valid()) {
            ThrowLastError();
        }
        CopyAll(input.get(), output.get());
        if (!FlushFileBuffers(output.get()) || !output.Close()) {
            ThrowLastError();
        }
        // The target keeps its hidden and system bits, as the platform's own copy keeps them.
        if (old != INVALID_FILE_ATTRIBUTES &&
            (old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0 &&
            !SetFileAttributesA(temp.c_str(), old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                     FILE_ATTRIBUTE_ARCHIVE))) {
            ThrowLastError();
        }
        if (!MoveFileExA(temp.c_str(), native.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            ThrowLastError();
        }
    } catch (...) {
        SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(temp.c_str());
        throw;
    }
}

std::vector<uint8_t> ReadRegularFile(std::string_view path, size_t maxSize) {
    const std::string native = NativePath(path);
    Handle file(CreateFileA(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
        ThrowLastError();
    }
    // A pipe or a device (a console, a serial port) is refused before anything is read.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        throw NotARegularFileError(FromSystemCodePage(SplitPath(native).name));
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        ThrowLastError();
    }
    if (static_cast<uint64_t>(size.QuadPart) > maxSize) {
        throw FileTooLargeError(FromSystemCodePage(SplitPath(native).name));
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
            throw FileTooLargeError(FromSystemCodePage(SplitPath(native).name));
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
    } file{_open(NativePath(path).c_str(),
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

bool StaysInside(std::string_view path, std::string_view folder) {
    const std::string native = NativePath(path);
    const DWORD word = GetFileAttributesA(native.c_str());
    if (word == INVALID_FILE_ATTRIBUTES || (word & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return true;
    }
    const std::optional<std::string> target = FinalPath(native);
    std::optional<std::string> base = FinalPath(NativePath(folder));
    if (!target || !base) {
        return false;
    }
    if (base->back() != '\\') {
        *base += '\\';
    }
    return StartsWithIgnoreCase(FromSystemCodePage(*target), FromSystemCodePage(*base));
}

bool CreateFolderTree(std::string_view path) {
    const std::string native = NativePath(path);
    if (native.empty()) {
        return false;
    }
    // The shell's folder maker takes full paths only.
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(native.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        return false;
    }
    SHCreateDirectoryExA(nullptr, full, nullptr);
    const DWORD word = GetFileAttributesA(full);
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
        if (DeleteFileA(NativePath(parts.folder + name).c_str())) {
            ++deleted;
        }
    }
    return deleted;
}

std::optional<std::string> ShortForm(std::string_view path) {
    const std::string native = NativePath(path);
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetShortPathNameA(native.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return std::nullopt;
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return FromSystemCodePage(buffer);
        }
        buffer.resize(length);
    }
}

}  // namespace platform
