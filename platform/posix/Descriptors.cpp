/*
 * Defines the descriptor helpers; failures are thrown as errors built from errno.
 */
#include "platform/posix/Descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Errors.h"

namespace platform::posix {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool FileDescriptor::CloseChecked() {
    const int fd = fd_;
    // The descriptor is cleared before close, so the destructor never closes it again, even when
    // close fails.
    fd_ = -1;
    return close(fd) == 0;
}

void ThrowErrno() {
    throw ErrorFromErrno(errno);
}

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno();
        }
        data += written;
        // A short write moves past the bytes written and the loop writes the rest.
        size -= static_cast<size_t>(written);
    }
}

void SyncFolder(const std::string& folder) {
    FileDescriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that will not open is skipped, and EINVAL from fsync counts as success.
    if (dir.get() >= 0 && fsync(dir.get()) != 0 && errno != EINVAL) {
        ThrowErrno();
    }
}

}  // namespace platform::posix
