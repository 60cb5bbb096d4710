#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct ProcessInfo {
    std::string exeName;  // the executable's file name, e.g. "fifa.exe"
    uint32_t id = 0;
};

// A source of snapshots of the running processes.
class ProcessList {
public:
    virtual ~ProcessList() = default;
    // The processes running now, in the system's order; empty when none can be listed.
    virtual std::vector<ProcessInfo> Snapshot() = 0;
};

// The processes of the system, read from its /proc folder (tests name another).
std::unique_ptr<ProcessList> SystemProcessList(std::string procRoot = "/proc");

// The executable name that a snapshot shows for a process with this command line and
// kernel name: the last component of the first argument, taking either separator (a
// Windows program under a compatibility layer shows its Windows path there), else the
// kernel's name.
std::string ExeNameFrom(const std::vector<std::string>& argv, const std::string& kernelName);

}  // namespace platform
