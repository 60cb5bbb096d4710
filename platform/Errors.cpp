#include "platform/Errors.h"

#include <cerrno>

#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace platform {

RuntimeError ErrorFromErrno(int err, std::string_view path) {
    if (err != ENOENT && err != ENOTDIR) {
        return ErrorFromErrno(err);
    }
    const std::string folder = SplitPath(path).folder;
    const uint32_t word = folder.empty() ? kAttrDirectory : ReadAttributes(folder);
    if (word == kInvalidAttributes || (word & kAttrDirectory) == 0) {
        return PathNotFoundError();
    }
    return FileNotFoundError();
}

}  // namespace platform
