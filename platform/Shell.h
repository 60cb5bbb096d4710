#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

inline constexpr int kShowHide = 0;
inline constexpr int kShowNormal = 1;

// One request to open or start something, shaped as the windows make it: owner window,
// verb (none: the default action), file, parameters, working folder, show mode.
struct ShellRequest {
    intptr_t owner = 0;
    std::optional<std::string> verb;
    std::string file;
    std::optional<std::string> parameters;
    std::string folder;
    int show = kShowNormal;

    bool operator==(const ShellRequest&) const = default;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Starts the request without waiting for it. Throws RuntimeError when nothing could be
    // started; callers that do not care swallow it.
    virtual void Execute(const ShellRequest& request) = 0;
};

// The desktop's shell. No request ever goes through a command interpreter.
std::unique_ptr<Shell> SystemShell();

}  // namespace platform
