#include "platform/Paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Text.h"
#include "platform/linux/LinuxPaths.h"
#include "platform/linux/WinePrefix.h"

namespace platform {

using linux_impl::DrivePrefix;

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool NameExists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// The entry of the folder whose name equals the component ignoring case; the first in
// sorted order when several do, so that the choice does not depend on the folder's order.
std::optional<std::string> FindIgnoringCase(const std::string& folder,
                                            const std::string& component) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> matches;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && EqualsIgnoreCase(name, component)) {
            matches.emplace_back(name);
        }
    }
    closedir(dir);
    if (matches.empty()) {
        return std::nullopt;
    }
    return *std::min_element(matches.begin(), matches.end());
}

// Gives the component the name under which the folder (a path ending in "/", or empty for
// the current folder) holds it: as written when that exists, else the name that equals it
// ignoring case. False when the folder holds it in no letter case; it then stays as written.
bool FindInFolder(const std::string& folder, std::string& component) {
    if (NameExists(folder + component)) {
        return true;
    }
    if (auto found = FindIgnoringCase(folder.empty() ? "." : folder, component)) {
        component = std::move(*found);
        return true;
    }
    return false;
}

// A backslash may be part of a name on Linux (a folder "a\b"). Where the text from `pos`
// names an existing entry of the folder with its backslashes kept, up to a later backslash
// or up to the next "/", that is the component; the end of the longest such name, else
// `end`, the end of the piece before the first backslash.
size_t LongestExistingName(std::string_view text, size_t pos, size_t end,
                           const std::string& folder) {
    size_t runEnd = text.find('/', pos);
    if (runEnd == std::string_view::npos) {
        runEnd = text.size();
    }
    while (runEnd > end && text[runEnd - 1] == '\\') {
        --runEnd;
    }
    for (size_t candidate = runEnd; candidate > end; candidate = text.rfind('\\', candidate - 1)) {
        if (NameExists(folder + std::string(text.substr(pos, candidate - pos)))) {
            return candidate;
        }
    }
    return end;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The components of a drive path after its letter and colon, as Windows reads them: either
// separator separates, "." is the folder itself and ".." the folder above, never above the
// drive's root.
std::vector<std::string_view> DriveComponents(std::string_view rest) {
    std::vector<std::string_view> components;
    size_t pos = 0;
    while (pos < rest.size()) {
        size_t end = pos;
        while (end < rest.size() && !IsSeparator(rest[end])) {
            ++end;
        }
        const std::string_view component = rest.substr(pos, end - pos);
        if (component == "..") {
            if (!components.empty()) {
                components.pop_back();
            }
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        pos = end + 1;
    }
    return components;
}

// A drive path leads through the Wine prefix's link for its drive, the letter in lower case.
std::string ResolveDrivePath(std::string_view text, bool asWritten) {
    std::string result = DrivePrefix() + "/dosdevices/" + AsciiLower(text[0]) + ":";
    bool resolving = !asWritten;
    for (const std::string_view written : DriveComponents(text.substr(2))) {
        result += '/';
        std::string component(written);
        if (resolving) {
            resolving = FindInFolder(result, component);
        }
        result += component;
    }
    if (IsSeparator(text.back()) && result.back() != '/') {
        result += '/';
    }
    return result;
}

// A path of the host: "." and ".." are the system's, and a backslash may belong to a name.
std::optional<std::string> ResolveHostPath(std::string_view text, bool asWritten) {
    std::string result = IsSeparator(text.front()) ? "/" : "";
    bool resolving = true;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsSeparator(text[pos])) {
            ++pos;
        }
        size_t end = pos;
        while (end < text.size() && !IsSeparator(text[end])) {
            ++end;
        }
        if (end == pos) {
            break;
        }
        if (!result.empty() && result.back() != '/') {
            result += '/';
        }
        if (resolving) {
            const size_t longest = LongestExistingName(text, pos, end, result);
            if (asWritten && longest != end) {
                return std::nullopt;
            }
            end = longest;
        }
        std::string component(text.substr(pos, end - pos));
        pos = end;
        if (resolving && !asWritten && component != "." && component != "..") {
            resolving = FindInFolder(result, component);
        }
        result += component;
    }
    if (IsSeparator(text.back()) && result.back() != '/') {
        result += '/';
    }
    return result;
}

// Whether a backslash follows a piece of a name and more of it comes before the next "/":
// only then may a name with a backslash in it stand for part of the text.
bool HasInnerBackslash(std::string_view text) {
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '\\' && !IsSeparator(text[i - 1])) {
            const size_t next = text.find_first_not_of('\\', i);
            if (next != std::string_view::npos && text[next] != '/') {
                return true;
            }
        }
    }
    return false;
}

// The text with each run of separators made one "/".
std::string WithSlashes(std::string_view text) {
    std::string path;
    path.reserve(text.size());
    for (const char c : text) {
        if (!IsSeparator(c)) {
            path += c;
        } else if (path.empty() || path.back() != '/') {
            path += '/';
        }
    }
    return path;
}

}  // namespace

std::string NativePath(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (HasDriveLetter(text)) {
        return ResolveDrivePath(text, false);
    }
    return *ResolveHostPath(text, false);
}

namespace linux_impl {

std::optional<std::string> PathAsWritten(std::string_view text) {
    if (text.empty()) {
        return std::string();
    }
    if (HasDriveLetter(text)) {
        return ResolveDrivePath(text, true);
    }
    if (!HasInnerBackslash(text)) {
        return WithSlashes(text);
    }
    return ResolveHostPath(text, true);
}

}  // namespace linux_impl

}  // namespace platform
