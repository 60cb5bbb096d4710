/*
 * Carries out the Linux file work that needs more than one system call. A replace first clears
 * leftovers of cut-short replaces, then creates a new file beside the target under a random name
 * with O_EXCL, and lets the caller fill it. It then fsyncs the new file, closes it with a check,
 * renames it over the target and syncs the folder. FileDescriptor owns each descriptor on the way,
 * so a throw at any step closes it, and the new file is unlinked before the error goes on.
 */
#include "platform/linux/FileHelpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/ReplaceNames.h"

namespace platform::linux_impl {

namespace {

// Creates the new file of a replace beside the target; the folder ends in a separator or is
// empty. The mode 0666 lets the system apply the user's umask, as for any new file.
int CreateTempBeside(const std::string& folder, const std::string& name, std::string& tempPath) {
    // O_EXCL makes a taken name fail with EEXIST, which alone leads to another random name; at
    // most 100 names are tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + ReplacementName(name);
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Any other failure returns -1 with errno set for the caller; after 100 collisions errno
        // is left at EEXIST.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Removes the new files that earlier replaces of `name` left beside it when they were cut
// short (the process killed half-way): regular files named as a replace names them, and
// nothing else.
void RemoveLeftovers(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = readdir(dir)) {
        if (IsReplacementName(entry->d_name, name)) {
            leftovers.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    for (const std::string& leftover : leftovers) {
        struct stat info {};
        const std::string path = folder + leftover;
        // lstat, not stat, so a symbolic link named like a leftover stays, and only regular files
        // are unlinked; unlink failures are ignored.
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            unlink(path.c_str());
        }
    }
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    Reset();
}

void FileDescriptor::Reset() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

int FileDescriptor::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// fd_ is cleared before close, so the destructor never closes the descriptor a second time, even
// after a failed close.
bool FileDescriptor::CloseChecked() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
}

void ThrowErrno() {
    throw ErrorFromErrno(errno);
}

int OpenRegularFile(const std::string& path, int flags) {
    // O_NONBLOCK keeps the open from waiting for the other end of a FIFO.
    FileDescriptor file(open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666));
    // ENXIO, for writing: a FIFO that nobody reads, or a device without its unit.
    const bool refused = file.get() < 0 && errno == ENXIO && (flags & O_ACCMODE) != O_RDONLY;
    struct stat info {};
    // A refused open is reported as no regular file, not by its errno; any other failed open or
    // fstat throws the errno's error with the path.
    if (!refused && (file.get() < 0 || fstat(file.get(), &info) != 0)) {
        throw ErrorFromErrno(errno, path);
    }
    if (refused || !S_ISREG(info.st_mode)) {
        throw NotARegularFileError(SplitPath(path).name);
    }
    return file.Release();
}

bool ReadAll(int fd, const std::function<bool(std::string_view chunk)>& take) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A zero read is the end of the file; a take that returns false also ends with true, so an
        // early stop is no failure.
        if (got == 0 || !take(std::string_view(buffer, static_cast<size_t>(got)))) {
            return true;
        }
    }
}

bool MakeFolders(const std::string& path, mode_t mode) {
    // The search starts at 1, so a leading "/" gives no empty mkdir; "/a/b/c" tries "/a" and
    // "/a/b" first, whose results are ignored since the final check decides.
    for (size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
        mkdir(path.substr(0, end).c_str(), mode);
    }
    if (mkdir(path.c_str(), mode) == 0) {
        return true;
    }
    // errno is saved before stat can overwrite it; EEXIST where no folder stands means a file is
    // in the way, hence ENOTDIR.
    const int err = errno;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return true;
    }
    errno = err == EEXIST ? ENOTDIR : err;
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string UserFolder(const char* variable, const std::string& inHome) {
    const char* value = std::getenv(variable);
    // A relative or empty value falls back to the home folder.
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : "";
    }
    // home is never null here: with no home found at all, the result is inHome alone.
    return home + inHome;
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
        // A short write moves on past what was written: 100 bytes asked and 60 written leave 40
        // for the next write.
        data += written;
        size -= static_cast<size_t>(written);
    }
}

void SyncFolder(const std::string& folder) {
    FileDescriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        fsync(dir.get());
    }
}

void ReplaceDurably(const std::string& folder, const std::string& name, std::optional<mode_t> mode,
                    const std::function<void(int fd)>& fill) {
    // The prefix is empty or ends in "/", so prefix + name is a path: "dir" and "f" give "dir/f".
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // Leftovers are removed before the new file exists, so this replace's own file is never among
    // them.
    RemoveLeftovers(prefix, name);
    std::string tempPath;
    FileDescriptor file(CreateTempBeside(prefix, name, tempPath));
    // The new file fails first when the folder is missing: say so, not that a file is.
    if (file.get() < 0) {
        throw ErrorFromErrno(errno, prefix + name);
    }
    try {
        // The mode is set on the descriptor before any byte is written, so the file has it before
        // the rename makes it visible.
        if (mode && fchmod(file.get(), *mode) != 0) {
            ThrowErrno();
        }
        fill(file.get());
        // fsync makes the bytes durable, the checked close catches a late write error, and rename
        // runs only after both; the chain stops at the first failure, with errno from that step.
        if (fsync(file.get()) != 0 || !file.CloseChecked() ||
            rename(tempPath.c_str(), (prefix + name).c_str()) != 0) {
            ThrowErrno();
        }
    } catch (...) {
        // Any throw, fill's included, removes the new file; the target is untouched, since the
        // rename is the last step.
        unlink(tempPath.c_str());
        throw;
    }
    // Outside the try, since after the rename the new file stays in place whether or not the
    // folder sync succeeds.
    SyncFolder(folder.empty() ? "." : folder);
}

}  // namespace platform::linux_impl
