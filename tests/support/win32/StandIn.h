#pragma once

#include <string>

#include "TestSupport.h"
#include "platform/Instance.h"

// The stand-in program, built beside the test programs.
inline std::string StandInProgram() {
    return platform::ExecutableFolder() + "\\stand_in.exe";
}

// A copy of the stand-in under the given path (e.g. "...\\FIFA.EXE").
inline std::string CopyStandIn(const std::string& path) {
    return WriteFile(path, ReadFile(StandInProgram()));
}

// What a stand-in copy recorded: its working folder, then its arguments; empty when it
// recorded nothing within the time.
inline std::string RecordOf(const std::string& program) {
    const std::string log = program + ".log";
    return WaitFor([&] { return PathExists(log); }) ? ReadFile(log) : std::string();
}
