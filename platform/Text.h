#pragma once

#include <string>
#include <string_view>

namespace platform {

// Texts cross the platform boundary in the system code page. The caller's text is written
// back as converted from it, so that a text the code page cannot hold changes the same way
// in every routine that hands text to the platform.
std::string ToSystemCodePage(std::string_view text);
std::string FromSystemCodePage(std::string_view bytes);

// Letter case is ignored for every letter the system code page has, not for ASCII alone.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// File-name pattern match as the file system does it: "*" any run, "?" one character,
// letter case ignored; "*.*" matches every name, names without a dot included.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace platform
