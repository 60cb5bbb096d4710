#include "platform/Text.h"

namespace platform {

// The system's file names and texts are UTF-8 already.
std::string ToSystemCodePage(std::string_view text) {
    return std::string(text);
}

std::string FromSystemCodePage(std::string_view bytes) {
    return std::string(bytes);
}

}  // namespace platform
