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

// The processes of the system, as the system lists them.
std::unique_ptr<ProcessList> SystemProcessList();

}  // namespace platform
