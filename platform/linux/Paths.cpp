#include "platform/Paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Text.h"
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

}  // namespace

std::string NativePath(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const bool absolute = IsSeparator(text.front());
    std::string result = absolute ? "/" : "";
    size_t pos = 0;
    if (HasDriveLetter(text)) {
        result = DrivePrefix() + "/dosdevices/" + AsciiLower(text[0]) + ":";
        pos = 2;
    }
    bool resolving = true;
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
            end = LongestExistingName(text, pos, end, result);
        }
        std::string component(text.substr(pos, end - pos));
        pos = end;
        const std::string folder = result.empty() ? "." : result;
        if (resolving && component != "." && component != "..") {
            if (!NameExists(result + component)) {
                if (auto found = FindIgnoringCase(folder, component)) {
                    component = std::move(*found);
                } else {
                    resolving = false;
                }
            }
        }
        result += component;
    }
    if (IsSeparator(text.back()) && result.back() != '/') {
        result += '/';
    }
    return result;
}

}  // namespace platform
