#include "platform/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string_view>
#include <vector>

#include "platform/Errors.h"
#include "platform/Text.h"
#include "platform/linux/FileHelpers.h"
#include "platform/linux/LinuxServices.h"

namespace platform {

using namespace linux_impl;

namespace {

// The store file holds "[section]" lines and "key=value" lines. Bytes that would break
// that shape are written as %XX, so every text round-trips, invalid UTF-8 included.
enum class Part { kSection, kKey, kValue };

// The tool writes a few hundred bytes; a far larger file is refused as unreadable rather than
// read whenever it changed.
constexpr size_t kMaxFileSize = 1024 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool NeedsEscape(unsigned char c, Part part) {
    if (c == '%' || c < 0x20 || c == 0x7F) {
        return true;
    }
    switch (part) {
        case Part::kSection:
            return c == '[' || c == ']';
        case Part::kKey:
            return c == '=' || c == '[' || c == ']';
        case Part::kValue:
            return false;
    }
    return false;
}

std::string Escape(std::string_view text, Part part) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (NeedsEscape(byte, part)) {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Turns %XX back into bytes; a '%' without two hex digits after it stays as it is.
std::string Unescape(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                plain += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

std::vector<std::string> SplitLines(const std::string& content) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            end = content.size();
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A line as written by hand on Windows may end in CR; it is read without it.
std::string_view WithoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

// Where a key sits in the lines: its line and value when present, and the line after the last
// entry of the section's first block when the section is present. Sections and keys ignore letter
// case, as the registry does on Windows.
struct Location {
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t keyLine = kNone;
    size_t valueStart = 0;
    size_t insertAt = kNone;
    std::string value;
};

Location Find(const std::vector<std::string>& lines, const std::string& section,
              const std::string& key) {
    Location location;
    bool inSection = false;
    bool inFirstBlock = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = WithoutCr(lines[i]);
        // An editor on Windows may put a byte-order mark before the first section.
        if (i == 0 && line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        }
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            inSection = EqualsIgnoreCase(Unescape(line.substr(1, line.size() - 2)), section);
            inFirstBlock = inSection && location.insertAt == Location::kNone;
            if (inFirstBlock) {
                location.insertAt = i + 1;
            }
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) {
            continue;
        }
        if (EqualsIgnoreCase(Unescape(line.substr(0, equals)), key)) {
            location.keyLine = i;
            location.valueStart = equals + 1;
            location.value = Unescape(line.substr(equals + 1));
            return location;
        }
        if (inFirstBlock) {
            location.insertAt = i + 1;
        }
    }
    return location;
}

// The file that a path names once its symbolic links are followed; a link whose target does
// not exist yet names that target, where a write then creates it.
std::string FollowLinks(std::string path) {
    constexpr int kMaxLinks = 40;
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        char target[4096];
        const ssize_t size = readlink(path.c_str(), target, sizeof target);
        if (size < 0) {
            ThrowErrno();
        }
        if (static_cast<size_t>(size) == sizeof target) {
            errno = ENAMETOOLONG;
            ThrowErrno();
        }
        const std::string_view text(target, static_cast<size_t>(size));
        path = text.starts_with('/')
                   ? std::string(text)
                   : path.substr(0, path.find_last_of('/') + 1) + std::string(text);
    }
    errno = ELOOP;
    ThrowErrno();
}

// What the store file held when it was last read, what tells that it has not changed, and
// where the keys asked for so far sit in it, found once for as long as it stays as it is.
struct LastRead {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::vector<std::string> lines;
    struct Found {
        std::string section;
        std::string key;
        Location location;
    };
    std::vector<Found> found;

    bool Describes(const struct stat& info) const {
        return info.st_dev == device && info.st_ino == inode && info.st_size == size &&
               info.st_mtim.tv_sec == modified.tv_sec && info.st_mtim.tv_nsec == modified.tv_nsec;
    }

    // The program asks for one or two keys, so a look through those found so far is quick.
    const Location& Locate(const std::string& section, const std::string& key) {
        for (const Found& entry : found) {
            if (entry.section == section && entry.key == key) {
                return entry.location;
            }
        }
        found.push_back({section, key, Find(lines, section, key)});
        return found.back().location;
    }
};

class IniFileStore : public SettingsStore {
public:
    explicit IniFileStore(std::string folder) : folder_(std::move(folder)) {}

    std::string GetSetting(const std::string& app, const std::string& section,
                           const std::string& key, const std::string& defaultValue) override {
        try {
            LastRead* read = Read(app);
            if (read == nullptr) {
                return defaultValue;
            }
            const Location& location = read->Locate(section, key);
            return location.keyLine == Location::kNone ? defaultValue : location.value;
        } catch (const RuntimeError&) {
            return defaultValue;
        }
    }

    // A store that cannot be read (no regular file, too large) is not written over: the read
    // throws first.
    void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override {
        LastRead* read = Read(app);
        const Location location = read != nullptr ? read->Locate(section, key) : Location{};
        if (location.keyLine != Location::kNone && location.value == value) {
            return;
        }
        std::vector<std::string> lines = read != nullptr ? read->lines : std::vector<std::string>{};
        const std::string escapedValue = Escape(value, Part::kValue);
        if (location.keyLine != Location::kNone) {
            const std::string_view line = WithoutCr(lines[location.keyLine]);
            lines[location.keyLine] =
                std::string(line.substr(0, location.valueStart)) + escapedValue;
        } else {
            std::string entry = Escape(key, Part::kKey) + "=" + escapedValue;
            if (location.insertAt != Location::kNone) {
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(location.insertAt),
                             std::move(entry));
            } else {
                lines.push_back("[" + Escape(section, Part::kSection) + "]");
                lines.push_back(std::move(entry));
            }
        }
        std::string content;
        for (const std::string& line : lines) {
            content += line;
            content += '\n';
        }
        if (!MakeFolders(folder_, 0700)) {
            ThrowErrno();
        }
        // The new file replaces the link's target, not the link, and keeps its permissions.
        const std::string target = FollowLinks(PathOf(app));
        struct stat info {};
        const bool exists = stat(target.c_str(), &info) == 0;
        if (!exists && errno != ENOENT) {
            ThrowErrno();
        }
        // Replacing by rename needs no right to write the file itself: ask for it, so that
        // a read-only file stays as it is, also for root.
        if (exists && ((info.st_mode & 0222) == 0 ||
                       faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)) {
            throw PermissionDeniedError();
        }
        const size_t slash = target.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
        read_.erase(app);
        ReplaceDurably(folder, target.substr(folder.size()), exists ? info.st_mode & 07777 : 0600,
                       [&](int file) { WriteAll(file, content.data(), content.size()); });
    }

private:
    std::string PathOf(const std::string& app) const { return folder_ + "/" + app + ".ini"; }

    // What the app's file holds, read again only when it changed; none when there is no
    // file. The open never waits, so a FIFO in the file's place cannot hold the program.
    // Throws when the file cannot be read, is no regular file or is too large.
    LastRead* Read(const std::string& app) {
        const std::string path = PathOf(app);
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) {
            read_.erase(app);
            if (errno == ENOENT) {
                return nullptr;
            }
            ThrowErrno();
        }
        const auto found = read_.find(app);
        if (found != read_.end() && found->second.Describes(info)) {
            return &found->second;
        }
        read_.erase(app);
        FileDescriptor file(OpenRegularFile(path));
        if (fstat(file.get(), &info) != 0) {
            ThrowErrno();
        }
        const auto tooLarge = [] {
            return RuntimeError(kErrPathFileAccess, "The settings file is too large to be read");
        };
        if (static_cast<uintmax_t>(info.st_size) > kMaxFileSize) {
            throw tooLarge();
        }
        std::string content;
        const bool read = ReadAll(file.get(), [&content](std::string_view chunk) {
            content.append(chunk);
            return content.size() <= kMaxFileSize;
        });
        if (!read) {
            ThrowErrno();
        }
        // A file that grew while it was read.
        if (content.size() > kMaxFileSize) {
            throw tooLarge();
        }
        LastRead& entry = read_[app];
        entry = {info.st_dev, info.st_ino, info.st_size, info.st_mtim, SplitLines(content), {}};
        return &entry;
    }

    std::string folder_;
    std::map<std::string, LastRead> read_;
};

}  // namespace

std::unique_ptr<SettingsStore> FileSettingsStore(std::string folder) {
    return std::make_unique<IniFileStore>(std::move(folder));
}

std::unique_ptr<SettingsStore> SystemSettingsStore() {
    return FileSettingsStore(DefaultSettingsFolder());
}

std::string DefaultSettingsFolder() {
    return UserFolder("XDG_CONFIG_HOME", "/.config") + "/vandrel";
}

}  // namespace platform
