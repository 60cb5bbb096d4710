#pragma once

#include <string>
#include <string_view>

namespace platform {

// The system code page (UTF-8 on Linux): what text files hold, and how the list controls'
// find messages take their text. Paths, settings, process names and window texts never pass
// through it: each system's layer hands them over exactly.
std::string ToSystemCodePage(std::string_view text);
std::string FromSystemCodePage(std::string_view bytes);

// Letter case is ignored for every letter the system code page has, not for ASCII alone.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// File-name pattern match as the file system does it: "*" any run, "?" one character,
// letter case ignored; "*.*" matches every name, names without a dot included.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace platform
