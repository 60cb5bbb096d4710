#pragma once

#ifdef _WIN32
#include <direct.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/Errors.h"

// Writes the content to the file, replacing what was there, and gives the file's path.
inline std::string WriteFile(const std::string& path, const std::string& content) {
    std::ofstream file(PathOf(path), std::ios::binary | std::ios::trunc);
    file << content;
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(PathOf(path), std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

#ifdef _WIN32
// The C runtime's file calls take no final separator.
inline std::string WithoutFinalSeparator(const std::string& path) {
    const bool final = path.size() > 1 && (path.back() == '/' || path.back() == '\\');
    return final ? path.substr(0, path.size() - 1) : path;
}
#endif

inline bool PathExists(const std::string& path) {
#ifdef _WIN32
    struct _stat64 info {};
    return _wstat64(PathOf(WithoutFinalSeparator(path)).c_str(), &info) == 0;
#else
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
#endif
}

// Creates one folder, whose parent must exist, and gives its path.
inline std::string MakeFolder(const std::string& path) {
#ifdef _WIN32
    const int made = _wmkdir(PathOf(WithoutFinalSeparator(path)).c_str());
#else
    const int made = mkdir(path.c_str(), 0755);
#endif
    if (made != 0) {
        throw std::runtime_error("cannot create " + path);
    }
    return path;
}

// Runs the action and gives the number of the RuntimeError it throws, or 0 when it throws none.
inline int ErrorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::RuntimeError& error) {
        return error.number();
    }
    return 0;
}

// The description of the RuntimeError the action throws, or nothing when it throws none.
inline std::optional<std::string> ErrorTextOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::RuntimeError& error) {
        return error.description();
    }
    return std::nullopt;
}

// Whether the folder's file system keeps the hidden and system attributes: on Linux in user
// extended attributes, which not every file system keeps; Windows keeps them itself.
#ifdef _WIN32
inline bool KeepsExtendedAttributes(const TempFolder&) {
    return true;
}
#else
inline bool KeepsExtendedAttributes(const TempFolder& folder) {
    const std::string probe = WriteFile(folder / ".xattr-probe", "");
    const bool kept = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    unlink(probe.c_str());
    return kept;
}

#endif

// Sets (or with nullopt removes) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
        }
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
        // An empty value removes the variable.
        _putenv_s(name_.c_str(), value ? value->c_str() : "");
#else
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
#endif
    }

    std::string name_;
    std::optional<std::string> old_;
};

#ifndef _WIN32
// The user and group that ScopedUnprivileged switches to when the tests run as root.
inline constexpr uid_t kNobody = 65534;

// Makes permission bits count for one scope. Root may read and write anything, so when the
// tests run as root the effective user becomes "nobody" until the scope ends; the folder is
// opened to others so that this user can reach what is inside.
class ScopedUnprivileged {
public:
    explicit ScopedUnprivileged(const TempFolder& folder) : wasRoot_(geteuid() == 0) {
        if (!wasRoot_) {
            return;
        }
        chmod(folder.path().c_str(), 0755);
        if (setegid(kNobody) != 0 || seteuid(kNobody) != 0) {
            throw std::runtime_error("cannot drop privileges");
        }
    }
    ~ScopedUnprivileged() {
        if (wasRoot_) {
            static_cast<void>(seteuid(0));
            static_cast<void>(setegid(0));
        }
    }
    ScopedUnprivileged(const ScopedUnprivileged&) = delete;
    ScopedUnprivileged& operator=(const ScopedUnprivileged&) = delete;

private:
    bool wasRoot_;
};

// Hands everything in the folder to the user of ScopedUnprivileged, so that inside its scope
// the tests act on files of their own, as they do when they do not run as root. Only root may
// hand files over; any other user owns them already.
inline void GiveToNobody(const TempFolder& folder) {
    if (geteuid() != 0) {
        return;
    }
    const int failed = nftw(
        folder.path().c_str(),
        [](const char* path, const struct stat*, int, FTW*) {
            return lchown(path, kNobody, kNobody);
        },
        16, FTW_PHYS);
    if (failed != 0) {
        throw std::runtime_error("cannot hand " + folder.path() + " to nobody");
    }
}

// Limits the size of the files this process writes, as a full disk would, for one scope.
// SIGXFSZ is ignored meanwhile, so that the write fails with EFBIG instead of killing us.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &oldAction_);
        getrlimit(RLIMIT_FSIZE, &oldLimit_);
        rlimit limit = oldLimit_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &oldLimit_);
        sigaction(SIGXFSZ, &oldAction_, nullptr);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    struct sigaction oldAction_ {};
    rlimit oldLimit_{};
};

#endif

// A FIFO for one scope: no regular file, and one whose opening or reading waits for the other
// end, for ever if none comes. Windows keeps no FIFO in a folder: there a named pipe, named
// after the file, stands in for it. LetGo() ends whatever waits on it, as a reader and a
// writer that come and go would.
class ScopedFifo {
public:
    explicit ScopedFifo(std::string path);
    ~ScopedFifo();
    ScopedFifo(const ScopedFifo&) = delete;
    ScopedFifo& operator=(const ScopedFifo&) = delete;

    const std::string& path() const { return path_; }
    void LetGo();

private:
    std::string path_;
#ifdef _WIN32
    // The pipe's instances, one for each opening, defined with the system's calls in
    // win32/ScopedFifo.cpp.
    std::vector<void*> servers_;
#else
    int reader_ = -1;
#endif
};

#ifndef _WIN32
inline ScopedFifo::ScopedFifo(std::string path) : path_(std::move(path)) {
    if (mkfifo(path_.c_str(), 0644) != 0) {
        throw std::runtime_error("cannot make the FIFO " + path_);
    }
}

inline ScopedFifo::~ScopedFifo() {
    if (reader_ >= 0) {
        close(reader_);
    }
    unlink(path_.c_str());
}

// A reader that stays lets a waiting writer write; a writer that comes and goes lets a
// waiting reader open and then read the end of the file. The FIFO is made writable first, so
// that one of any mode is let go, and then removed, so that nobody waits on it again.
inline void ScopedFifo::LetGo() {
    chmod(path_.c_str(), 0600);
    if (reader_ < 0) {
        reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) {
        close(writer);
    }
    unlink(path_.c_str());
}
#endif

// Runs the action on a thread of its own; whether it ended within a generous while. An action
// kept waiting on the FIFO for longer is let go, so that the test ends with its failure
// instead of waiting for ever.
template <class Action>
bool EndsWithoutWaitingOn(ScopedFifo& fifo, Action action) {
    std::future<void> done = std::async(std::launch::async, std::move(action));
    if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready) {
        done.get();
        return true;
    }
    fifo.LetGo();
    done.get();
    return false;
}

// Polls until the condition holds or the time is up; whether it held.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Makes the folder the current one for one scope.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::string& folder) {
        char* previous = getcwd(nullptr, 0);
        if (previous == nullptr) {
            throw std::runtime_error("cannot read the current folder");
        }
        previous_ = previous;
        std::free(previous);
        if (chdir(folder.c_str()) != 0) {
            throw std::runtime_error("cannot enter " + folder);
        }
    }
    ~ScopedCurrentFolder() { static_cast<void>(chdir(previous_.c_str())); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::string previous_;
};
