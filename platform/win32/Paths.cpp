#include "platform/Paths.h"

#include "platform/Text.h"

namespace platform {

// The system takes the text as it is written, either separator and any letter case; its
// ANSI calls only need it in the system code page.
std::string NativePath(std::string_view text) {
    return ToSystemCodePage(text);
}

}  // namespace platform
