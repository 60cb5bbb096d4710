#pragma once

#include <string>
#include <string_view>

// The program's texts are UTF-8; the system's wide calls take UTF-16. Every path, registry
// name and value, shell request and window text crosses with these two, so that a character
// outside the system code page reaches the system as it is.
namespace platform::win32 {

// UTF-8 to UTF-16; a byte that is no part of a valid UTF-8 sequence becomes U+FFFD.
std::wstring Wide(std::string_view text);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view text);

}  // namespace platform::win32
