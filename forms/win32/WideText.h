#pragma once

#include <string>
#include <string_view>

namespace forms {

// The forms' UTF-8 texts and the system's UTF-16 ones, converted exactly: every character
// crosses as it is, none is replaced by a look-alike of the code page.
std::wstring ToWide(std::string_view text);
std::string FromWide(std::wstring_view text);

}  // namespace forms
