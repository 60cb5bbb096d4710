#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::linux_impl {

// The host path that NativePath gives for the text when each of its components exists as
// written, found without a look at the file system beyond the backslash rule: none when a
// name with a backslash in it exists for a piece of the text, as then that name is what the
// text names. Whether the path exists is the caller's question.
std::optional<std::string> PathAsWritten(std::string_view text);

}  // namespace platform::linux_impl
