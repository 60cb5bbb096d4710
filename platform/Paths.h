#pragma once

#include <string>
#include <string_view>

namespace platform {

// The host's separator, which the checks append to a folder text.
#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

// Whether the text begins with a Windows drive letter and a colon ("C:\FIFA 11", "z:/games").
inline bool HasDriveLetter(std::string_view text) {
    return text.size() >= 2 && text[1] == ':' &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

// The separator that the checks append to this folder text: the host's, and "\" for a text
// written the Windows way, with a drive letter.
inline char SeparatorFor(std::string_view text) {
    return HasDriveLetter(text) ? '\\' : kSeparator;
}

// Whether a folder text already ends in a separator. On POSIX a Windows-style backslash
// counts too, since paths typed for a game under a compatibility layer use it.
inline bool EndsWithSeparator(std::string_view text) {
#ifdef _WIN32
    return !text.empty() && text.back() == '\\';
#else
    return !text.empty() && (text.back() == '/' || text.back() == '\\');
#endif
}

// Turns a path text as the windows form it ("C:\FIFA 11\Game\data0.bh", either separator)
// into the host's path. On POSIX each component whose exact name is missing is matched
// without regard to letter case, so "GAME\data0.bh" finds Game/data0.bh as on Windows.
// Components that exist in no letter case are kept as written. A backslash that is part of
// an existing name (a folder "a\b" on POSIX) is kept in it. On POSIX a drive letter ("C:\",
// any letter case) leads through the Wine prefix's link for that drive, and the rest of such
// a path is read as Windows reads it: either separator separates, and "." and ".." are taken
// from the text alone, ".." never climbing above the drive's root.
std::string NativePath(std::string_view text);

// Splits a path text into its folder (with its final separator) and its last component.
struct PathParts {
    std::string folder;
    std::string name;
};
PathParts SplitPath(std::string_view text);

}  // namespace platform
