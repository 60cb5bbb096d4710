#pragma once

#include <memory>
#include <string>

namespace platform {

// Tells whether another instance of the program runs. The first instance to ask holds its
// claim for as long as the guard lives; the system drops it when the process ends, however
// it ends, so a crashed run leaves nothing that blocks the next start.
class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    virtual bool AnotherInstanceRunning() = 0;
};

// The guard of this program for the present user.
std::unique_ptr<InstanceGuard> SystemInstanceGuard();

// The folder of the running executable, without a trailing separator.
std::string ExecutableFolder();

// Ends the process at once, without running any more of the program's code.
[[noreturn]] void EndProcessNow();

}  // namespace platform
