/*
 * Splits at the last "/" or "\": "a/b\c.txt" gives "a/b\" and "c.txt"; with neither, the folder is
 * empty.
 */
#include "platform/Paths.h"

namespace platform {

PathParts SplitPath(std::string_view text) {
    const size_t last = text.find_last_of("/\\");
    if (last == std::string_view::npos) {
        return {std::string(), std::string(text)};
    }
    return {std::string(text.substr(0, last + 1)), std::string(text.substr(last + 1))};
}

}  // namespace platform
