#include "platform/Instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/linux/FileHelpers.h"
#include "platform/linux/LinuxServices.h"

namespace platform {

namespace {

class LockFileGuard : public InstanceGuard {
public:
    explicit LockFileGuard(std::string lockPath) : lockPath_(std::move(lockPath)) {}
    ~LockFileGuard() override {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    LockFileGuard(const LockFileGuard&) = delete;
    LockFileGuard& operator=(const LockFileGuard&) = delete;

    bool AnotherInstanceRunning() override {
        if (fd_ >= 0) {
            return false;
        }
        // The opens never wait, so a FIFO in the lock's place cannot hold the program. A lock
        // that may not be written (a read-only file, a folder in its place) can still be held:
        // a lock needs only an open descriptor.
        int fd = open(lockPath_.c_str(), O_CREAT | O_RDWR | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) {
            fd = open(lockPath_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        }
        linux_impl::FileDescriptor lock(fd);
        // Without any lock there is no way to tell; running unguarded beats refusing to run.
        // A FIFO or a device is no lock, and is left alone.
        struct stat info {};
        if (lock.get() < 0 || fstat(lock.get(), &info) != 0 ||
            !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) {
            return false;
        }
        if (flock(lock.get(), LOCK_EX | LOCK_NB) == 0) {
            fd_ = lock.Release();
            return false;
        }
        return errno == EWOULDBLOCK;
    }

private:
    std::string lockPath_;
    int fd_ = -1;
};

// The variable's value when it names an absolute folder, else nothing.
const char* AbsoluteFolderIn(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

// A folder of this user's alone: created 0700 when missing, and refused when its name is
// taken by anything else (another user's folder, a link, a file). A folder of the user's own
// that others may enter is closed to them.
bool PrivateFolder(const std::string& path) {
    mkdir(path.c_str(), 0700);
    linux_impl::FileDescriptor folder(
        open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    return folder.get() >= 0 && fstat(folder.get(), &info) == 0 && info.st_uid == geteuid() &&
           ((info.st_mode & 0077) == 0 || fchmod(folder.get(), 0700) == 0);
}

}  // namespace

// The runtime folder is the user's own. The temporary folder is shared: there the lock lies
// in a folder of the user's alone, so that no other user can create and hold it; when that
// name is taken, in the user's cache folder.
std::string DefaultLockPath() {
    const std::string name = "/vandrel-fifa11-" + std::to_string(getuid()) + ".lock";
    if (const char* runtime = AbsoluteFolderIn("XDG_RUNTIME_DIR")) {
        return runtime + name;
    }
    const char* temporary = AbsoluteFolderIn("TMPDIR");
    const std::string shared = std::string(temporary != nullptr ? temporary : "/tmp") +
                               "/vandrel-" + std::to_string(getuid());
    if (PrivateFolder(shared)) {
        return shared + name;
    }
    const std::string cache = linux_impl::UserFolder("XDG_CACHE_HOME", "/.cache") + "/vandrel";
    linux_impl::MakeFolders(cache, 0700);
    return cache + name;
}

std::unique_ptr<InstanceGuard> SystemInstanceGuard(std::string lockPath) {
    return std::make_unique<LockFileGuard>(std::move(lockPath));
}

std::unique_ptr<InstanceGuard> SystemInstanceGuard() {
    return SystemInstanceGuard(DefaultLockPath());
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
