/*
 * Tests existence by listing exactly the path with mask 0; any thrown failure counts as missing.
 */
#include "platform/FileSystem.h"

#include <exception>

namespace platform {

bool FileExists(std::string_view path) {
    try {
        return !path.empty() && !ListEntries(path, 0).empty();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace platform
