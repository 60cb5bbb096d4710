#pragma once

#include <string>

namespace platform {

// Tells whether another instance of the program runs. The first instance to ask holds a
// lock for as long as the guard lives; the system drops it when the process ends, however
// it ends, so a crashed run leaves nothing that blocks the next start.
class InstanceGuard {
public:
    explicit InstanceGuard(std::string lockPath);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    bool AnotherInstanceRunning();

private:
    std::string lockPath_;
    int fd_ = -1;
};

// The per-user lock path: $XDG_RUNTIME_DIR, else a folder of the user's alone in the
// temporary folder (else the user's cache folder), and a fixed name.
std::string DefaultLockPath();

// The folder of the running executable, without a trailing separator.
std::string ExecutableFolder();

// Ends the process at once, without running any more of the program's code.
[[noreturn]] void EndProcessNow();

}  // namespace platform
