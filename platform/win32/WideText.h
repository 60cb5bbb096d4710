#pragma once

#include <string>
#include <string_view>

// The program's texts are UTF-8; the system's wide calls take UTF-16. Every path, registry
// name and value, shell request and window text crosses with Wide and Utf8, so that a
// character outside the system code page reaches the system as it is.
namespace platform::win32 {

// UTF-8 to UTF-16; a byte that is no part of a valid UTF-8 sequence becomes U+FFFD.
std::wstring Wide(std::string_view text);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view text);

// The bytes of a text in the code page as UTF-16, and a UTF-16 text as the code page's bytes:
// a character that the code page lacks becomes its best fit or "?". Wide and Utf8 are these
// with the code page UTF-8.
std::wstring FromCodePage(std::string_view bytes, unsigned codePage);
std::string ToCodePage(std::wstring_view text, unsigned codePage);

}  // namespace platform::win32
