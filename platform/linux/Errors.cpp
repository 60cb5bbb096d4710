/*
 * Maps a POSIX errno to the program's error numbers and keeps the system's message text; an
 * unlisted errno counts as a path or file access error.
 */
#include "platform/Errors.h"

#include <cerrno>
#include <cstring>

namespace platform {

RuntimeError ErrorFromErrno(int err) {
    int number = kErrPathFileAccess;
    switch (err) {
        case ENOENT:
            number = kErrFileNotFound;
            break;
        // A component on the way that is no folder means the path is missing.
        case ENOTDIR:
            number = kErrPathNotFound;
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            number = kErrPermissionDenied;
            break;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            number = kErrDiskFull;
            break;
        default:
            break;
    }
    return RuntimeError(number, std::strerror(err));
}

}  // namespace platform
