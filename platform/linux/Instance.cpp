#include "platform/Instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

InstanceGuard::InstanceGuard(std::string lockPath) : lockPath_(std::move(lockPath)) {}

InstanceGuard::~InstanceGuard() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool InstanceGuard::AnotherInstanceRunning() {
    if (fd_ >= 0) {
        return false;
    }
    const int fd = open(lockPath_.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    // Without a lock file there is no way to tell; running unguarded beats refusing to run.
    if (fd < 0) {
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return false;
    }
    const int err = errno;
    close(fd);
    return err == EWOULDBLOCK;
}

std::string DefaultLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = runtime != nullptr && runtime[0] != '\0' ? runtime : "/tmp";
    return folder + "/vandrel-fifa11-" + std::to_string(getuid()) + ".lock";
}

std::string ExecutableFolder() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t size = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (size < 0) {
            return {};
        }
        if (static_cast<size_t>(size) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<size_t>(size));
            const size_t last = path.find_last_of('/');
            return last == 0 ? "/" : path.substr(0, last);
        }
        buffer.resize(buffer.size() * 2);
    }
}

[[noreturn]] void EndProcessNow() {
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace platform
