#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <map>
#include <mutex>
#include <optional>

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/linux/FileHelpers.h"
#include "platform/linux/LinuxPaths.h"

namespace platform {

using namespace linux_impl;

namespace {

// Wine keeps the hidden and system bits of a file in this extended attribute, as the text
// "0x%x" of the attribute word.
constexpr const char* kDosAttributeName = "user.DOSATTRIB";
constexpr uint32_t kStoredBits = kAttrHidden | kAttrSystem;
constexpr uint32_t kFilterBits = kAttrHidden | kAttrSystem | kAttrDirectory;

// Reads the stored word tolerantly: a "0x" hex text, possibly followed by a NUL or other
// bytes. None when nothing is stored or the value has another form (Samba's binary one).
std::optional<uint32_t> StoredBits(const std::string& path) {
    char value[64];
    const ssize_t size = getxattr(path.c_str(), kDosAttributeName, value, sizeof value);
    if (size < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) {
        return std::nullopt;
    }
    uint32_t word = 0;
    for (ssize_t i = 2; i < size; ++i) {
        const int digit = HexDigit(value[i]);
        if (digit < 0) {
            break;
        }
        word = (word << 4) | static_cast<uint32_t>(digit);
    }
    return word & kStoredBits;
}

// The stored word as it is stored, whatever its form; none when nothing is stored.
std::optional<std::string> StoredWord(const std::string& path) {
    const ssize_t size = getxattr(path.c_str(), kDosAttributeName, nullptr, 0);
    if (size < 0) {
        return std::nullopt;
    }
    std::string word(static_cast<size_t>(size), '\0');
    if (getxattr(path.c_str(), kDosAttributeName, word.data(), word.size()) != size) {
        return std::nullopt;
    }
    return word;
}

bool HasDotName(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    return name.size() > 1 && name.front() == '.' && name != "..";
}

// The attribute word of an existing host path with this status, as Wine reports it: read-only
// only when nobody may write it, and a dot-file hidden unless a stored word says otherwise.
uint32_t AttributesOf(const std::string& path, const struct stat& info) {
    uint32_t word = S_ISDIR(info.st_mode) ? kAttrDirectory : kAttrArchive;
    if ((info.st_mode & 0222) == 0) {
        word |= kAttrReadOnly;
    }
    const std::optional<uint32_t> stored = StoredBits(path);
    return word | stored.value_or(HasDotName(path) ? kAttrHidden : 0);
}

uint32_t AttributesOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? AttributesOf(path, info) : kInvalidAttributes;
}

// The attribute words of the files that the existence test asked about, each with what tells
// that it still holds: the same file, whose status last changed at the same time, as a
// change of its stored word or mode changes that time. A status that changed in the last
// seconds is read again each time: a later change could fall in the same tick of the file
// system's clock. The re-check on a mouse move so asks the system one question a file.
class KnownAttributes {
public:
    uint32_t Of(const std::string& path, const struct stat& info) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = known_.find(path);
        if (found != known_.end() && found->second.Describes(info)) {
            return found->second.word;
        }
        const uint32_t word = AttributesOf(path, info);
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        if (now.tv_sec - info.st_ctim.tv_sec > kSettledSeconds) {
            if (known_.size() >= kMaxEntries) {
                known_.clear();
            }
            known_[path] = {info.st_dev, info.st_ino, info.st_ctim, word};
        } else if (found != known_.end()) {
            known_.erase(found);
        }
        return word;
    }

private:
    static constexpr time_t kSettledSeconds = 2;
    static constexpr size_t kMaxEntries = 64;

    struct Known {
        dev_t device;
        ino_t inode;
        timespec changed;
        uint32_t word;

        bool Describes(const struct stat& info) const {
            return info.st_dev == device && info.st_ino == inode &&
                   info.st_ctim.tv_sec == changed.tv_sec && info.st_ctim.tv_nsec == changed.tv_nsec;
        }
    };

    std::mutex mutex_;
    std::map<std::string, Known> known_;
};

// Whether the file counts for the existence test: it is there, and neither hidden, nor
// system, nor a folder.
bool Counts(const std::string& path) {
    static KnownAttributes known;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return false;
    }
    return (known.Of(path, info) & kFilterBits) == 0;
}

// Stores the hidden and system bits, or removes the attribute when both are clear; a
// dot-file keeps the word "0x0", which shows it.
bool StoreBits(const std::string& path, uint32_t bits) {
    if (bits != 0 || HasDotName(path)) {
        char text[16];
        const int length = std::snprintf(text, sizeof text, "0x%x", bits);
        return setxattr(path.c_str(), kDosAttributeName, text, static_cast<size_t>(length), 0) == 0;
    }
    if (getxattr(path.c_str(), kDosAttributeName, nullptr, 0) < 0) {
        return errno == ENODATA || errno == ENOTSUP;
    }
    return removexattr(path.c_str(), kDosAttributeName) == 0 || errno == ENODATA;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

void CopyAll(int from, int to) {
    const bool read = ReadAll(from, [to](std::string_view chunk) {
        WriteAll(to, chunk.data(), chunk.size());
        return true;
    });
    if (!read) {
        ThrowErrno();
    }
}

// Names of the entries of a host folder (empty: the current one) that match the pattern and
// whose hidden, system and folder bits are all in the mask. A folder that does not exist has
// none; a folder that cannot be read throws.
std::vector<std::string> EntriesOf(const std::string& folder, std::string_view pattern,
                                   uint32_t mask) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        ThrowErrno();
    }
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (entry == nullptr) {
            break;
        }
        const std::string name = entry->d_name;
        if (!MatchesPattern(name, pattern)) {
            continue;
        }
        const uint32_t word = AttributesOf(JoinPath(folder, name));
        if (word != kInvalidAttributes && (word & kFilterBits & ~mask) == 0) {
            names.push_back(name);
        }
    }
    const int readError = errno;
    closedir(dir);
    if (readError != 0) {
        throw ErrorFromErrno(readError);
    }
    return names;
}

}  // namespace

uint32_t ReadAttributes(std::string_view path) {
    return AttributesOf(NativePath(path));
}

bool WriteAttributes(std::string_view path, uint32_t word) {
    const std::string native = NativePath(path);
    struct stat info {};
    if (stat(native.c_str(), &info) != 0) {
        return false;
    }
    const mode_t mode = info.st_mode & 07777;
    // A folder never becomes unwritable: read-only is ignored for folders.
    mode_t wanted = mode | S_IWUSR;
    if ((word & kAttrReadOnly) != 0) {
        wanted = S_ISDIR(info.st_mode) ? mode : (mode & ~mode_t{0222});
    }
    // The extended attribute can only be changed while the owner may write the file.
    mode_t current = mode;
    if ((mode & S_IWUSR) == 0) {
        current = mode | S_IWUSR;
        if (chmod(native.c_str(), current) != 0) {
            return false;
        }
    }
    if (!StoreBits(native, word & kStoredBits)) {
        chmod(native.c_str(), mode);
        return false;
    }
    return wanted == current || chmod(native.c_str(), wanted) == 0;
}

std::vector<std::string> ListEntries(std::string_view pattern, uint32_t mask) {
    const PathParts parts = SplitPath(pattern);
    return EntriesOf(NativePath(parts.folder), parts.name, mask);
}

bool FileExists(std::string_view path) {
    const PathParts parts = SplitPath(path);
    if (parts.name.empty()) {
        return false;
    }
    try {
        if (parts.name.find_first_of("*?") != std::string::npos) {
            return !ListEntries(path, 0).empty();
        }
        // A name that exists as written is asked of the system alone, without a look at any
        // folder's entries; a folder is read only to find a name in another letter case.
        const std::optional<std::string> written = PathAsWritten(parts.folder);
        if (written && Counts(JoinPath(*written, parts.name))) {
            return true;
        }
        const std::string folder = NativePath(parts.folder);
        if (folder != written && Counts(JoinPath(folder, parts.name))) {
            return true;
        }
        return !EntriesOf(folder, parts.name, 0).empty();
    } catch (const std::exception&) {
        return false;
    }
}

void CopyFileOver(std::string_view source, std::string_view target) {
    FileDescriptor input(OpenRegularFile(NativePath(source)));
    const std::string native = NativePath(target);
    struct stat info {};
    const bool targetExists = stat(native.c_str(), &info) == 0;
    if (!targetExists && errno != ENOENT) {
        ThrowErrno();
    }
    if (targetExists && (S_ISDIR(info.st_mode) || (info.st_mode & S_IWUSR) == 0)) {
        throw PermissionDeniedError();
    }
    const PathParts parts = SplitPath(native);
    const std::optional<mode_t> mode =
        targetExists ? std::optional<mode_t>(info.st_mode & 07777) : std::nullopt;
    // The new file is a new inode: it takes the target's stored word (hidden, system) as it
    // takes its mode, as the platform's own copy keeps a hidden or system target's bits.
    const std::optional<std::string> word = targetExists ? StoredWord(native) : std::nullopt;
    ReplaceDurably(parts.folder, parts.name, mode, [&](int output) {
        if (word && fsetxattr(output, kDosAttributeName, word->data(), word->size(), 0) != 0) {
            ThrowErrno();
        }
        CopyAll(input.get(), output);
    });
}

std::vector<uint8_t> ReadRegularFile(std::string_view path, size_t maxSize) {
    const std::string native = NativePath(path);
    FileDescriptor file(OpenRegularFile(native));
    struct stat info {};
    if (fstat(file.get(), &info) != 0) {
        ThrowErrno();
    }
    if (static_cast<uintmax_t>(info.st_size) > maxSize) {
        throw FileTooLargeError(SplitPath(native).name);
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    // The file may grow while it is read: the limit holds for what is read, not what was seen.
    bool tooLarge = false;
    const bool read = ReadAll(file.get(), [&](std::string_view chunk) {
        tooLarge = chunk.size() > maxSize - bytes.size();
        if (!tooLarge) {
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        }
        return !tooLarge;
    });
    if (!read) {
        ThrowErrno();
    }
    if (tooLarge) {
        throw FileTooLargeError(SplitPath(native).name);
    }
    return bytes;
}

void WriteRegularFile(std::string_view path, std::string_view bytes, bool append) {
    FileDescriptor file(
        OpenRegularFile(NativePath(path), O_WRONLY | O_CREAT | (append ? O_APPEND : 0)));
    if (!append && ftruncate(file.get(), 0) != 0) {
        ThrowErrno();
    }
    WriteAll(file.get(), bytes.data(), bytes.size());
    if (!file.CloseChecked()) {
        ThrowErrno();
    }
}

bool StaysInside(std::string_view path, std::string_view folder) {
    const std::string native = NativePath(path);
    struct stat info {};
    if (lstat(native.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return true;
    }
    char* target = realpath(native.c_str(), nullptr);
    char* base = realpath(NativePath(folder).c_str(), nullptr);
    bool inside = false;
    if (target != nullptr && base != nullptr) {
        const std::string_view targetText = target;
        std::string prefix = base;
        if (prefix.back() != '/') {
            prefix += '/';
        }
        inside = targetText.starts_with(prefix);
    }
    std::free(target);
    std::free(base);
    return inside;
}

// No window of the system's is shown about a folder here: the owner has nothing to own.
bool CreateFolderTree(intptr_t, std::string_view path) {
    const std::string native = NativePath(path);
    return !native.empty() && MakeFolders(native, 0777);
}

int DeleteMatching(std::string_view pattern) {
    const std::string folder = NativePath(SplitPath(pattern).folder);
    int deleted = 0;
    for (const std::string& name : ListEntries(pattern, kAttrHidden | kAttrSystem)) {
        if (unlink(JoinPath(folder, name).c_str()) == 0) {
            ++deleted;
        }
    }
    return deleted;
}

std::optional<std::string> ShortForm(std::string_view path) {
    struct stat info {};
    if (stat(NativePath(path).c_str(), &info) != 0) {
        return std::nullopt;
    }
    return std::string(path);
}

}  // namespace platform
