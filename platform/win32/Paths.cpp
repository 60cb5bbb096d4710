#include "platform/Paths.h"

namespace platform {

// The system takes the text as it is written, either separator and any letter case; the wide
// calls take it converted once, every character as it is.
std::string NativePath(std::string_view text) {
    return std::string(text);
}

}  // namespace platform
