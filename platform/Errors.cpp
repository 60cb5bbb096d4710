/*
 * Turns an errno into a RuntimeError with the program's error numbers, keeping the system's text;
 * the path form tells a missing file from a missing folder.
 */
#include "platform/Errors.h"

#include <cerrno>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace platform {

// The C runtime's errno, on every platform: the system calls' on Linux, the text-file
// routines' on Windows.
RuntimeError ErrorFromErrno(int err) {
    // An errno not listed, such as EIO, becomes 75.
    int number = kErrPathFileAccess;
    switch (err) {
        case ENOENT:
            number = kErrFileNotFound;
            break;
        case ENOTDIR:
            number = kErrPathNotFound;
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            number = kErrPermissionDenied;
            break;
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
        // A write past the file-size limit thus reads as 61, a full disk.
        case EFBIG:
            number = kErrDiskFull;
            break;
        default:
            break;
    }
    return RuntimeError(number, std::strerror(err));
}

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
