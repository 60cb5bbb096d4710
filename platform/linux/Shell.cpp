#include "platform/Shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/linux/FileHelpers.h"
#include "platform/linux/LinuxServices.h"

namespace platform {

using namespace linux_impl;

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole parameter text as one path: blanks around it and one pair of enclosing double
// quotes go, blanks inside stay.
std::string SinglePath(std::string_view parameters) {
    std::string_view path = TrimBlanks(parameters);
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
        path = path.substr(1, path.size() - 2);
    }
    return std::string(path);
}

// Splits parameters into arguments as a Windows command line: blanks separate them, double
// quotes group blanks into one argument and are removed.
std::vector<std::string> SplitParameters(std::string_view parameters) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (const char c : parameters) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (IsBlank(c) && !quoted) {
            if (inArgument) {
                arguments.push_back(current);
                current.clear();
                inArgument = false;
            }
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) {
        arguments.push_back(current);
    }
    return arguments;
}

bool IsAbsolute(std::string_view path) {
    return !path.empty() && (path.front() == '/' || path.front() == '\\');
}

// The host path of a name relative to the request's folder, made absolute because the
// program runs in another current folder.
std::string HostPath(const std::string& folder, std::string_view name) {
    std::string native = NativePath(
        IsAbsolute(name) || folder.empty() ? std::string(name) : folder + "/" + std::string(name));
    if (IsAbsolute(native)) {
        return native;
    }
    char* current = getcwd(nullptr, 0);
    if (current == nullptr) {
        return native;
    }
    std::string absolute = std::string(current) + "/" + native;
    std::free(current);
    return absolute;
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// Looks for the program in the folders of PATH, as execvp would; empty when it is missing.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        const size_t end = folders.find(':', start);
        const std::string folder = folders.substr(start, end - start);
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        if (end == std::string::npos) {
            return {};
        }
        start = end + 1;
    }
}

struct Command {
    std::string program;
    std::vector<std::string> argv;
};

bool EndsWithExe(std::string_view file) {
    return file.size() >= 4 && EqualsIgnoreCase(file.substr(file.size() - 4), ".exe");
}

bool IsAddress(std::string_view file) {
    return file.find("://") != std::string_view::npos || StartsWithIgnoreCase(file, "mailto:");
}

// Hands the errno to the waiting parent and ends. Should that write fail, the parent sees
// the pipe close and cannot tell; there is nothing else this process could do about it.
[[noreturn]] void ReportAndExit(int fd, int err) {
    const ssize_t ignored = write(fd, &err, sizeof err);
    static_cast<void>(ignored);
    _exit(127);
}

// Starts the command detached from this process: a child starts a new session and forks
// the program, then ends at once, so the program belongs to no one here and leaves no
// zombie. The program's start is reported back through a pipe that closes on exec: end of
// file means it started, an errno means the working folder or the exec failed.
void StartDetached(const Command& command, const std::string& folder, int show) {
    std::vector<char*> argv;
    for (const std::string& argument : command.argv) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    FileDescriptor devNull(open("/dev/null", O_RDWR | O_CLOEXEC));
    if (devNull.get() < 0) {
        throw ErrorFromErrno(errno);
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw ErrorFromErrno(errno);
    }
    FileDescriptor readEnd(fds[0]);
    FileDescriptor writeEnd(fds[1]);
    const pid_t child = fork();
    if (child < 0) {
        throw ErrorFromErrno(errno);
    }
    if (child == 0) {
        setsid();
        const pid_t program = fork();
        if (program < 0) {
            ReportAndExit(writeEnd.get(), errno);
        }
        if (program > 0) {
            _exit(0);
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(devNull.get(), STDIN_FILENO);
        if (show == kShowHide) {
            dup2(devNull.get(), STDOUT_FILENO);
            dup2(devNull.get(), STDERR_FILENO);
        }
        if (!folder.empty() && chdir(folder.c_str()) != 0) {
            ReportAndExit(writeEnd.get(), errno);
        }
        execvp(command.program.c_str(), argv.data());
        ReportAndExit(writeEnd.get(), errno);
    }
    writeEnd.Reset();
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    std::string report;
    const bool read = ReadAll(readEnd.get(), [&report](std::string_view chunk) {
        report.append(chunk);
        return true;
    });
    if (read && !report.empty()) {
        int err = 0;
        std::memcpy(&err, report.data(), std::min(report.size(), sizeof err));
        throw ErrorFromErrno(err);
    }
}

class PosixShell : public Shell {
public:
    explicit PosixShell(std::string opener) : opener_(std::move(opener)) {}

    void Execute(const ShellRequest& request) override {
        StartDetached(CommandFor(request), NativePath(request.folder), request.show);
    }

private:
    Command Opening(std::string target) const { return {opener_, {opener_, std::move(target)}}; }

    Command CommandFor(const ShellRequest& request) const {
        const std::string parameters = request.parameters.value_or("");
        const std::string program = SplitPath(request.file).name;
        if (EqualsIgnoreCase(program, "explorer.exe")) {
            const std::string target = SinglePath(parameters);
            return Opening(HostPath({}, target.empty() ? request.folder : target));
        }
        if (EqualsIgnoreCase(program, "notepad.exe")) {
            const std::string target = SinglePath(parameters);
            if (target.empty()) {
                throw RuntimeError(kErrFileNotFound, "notepad.exe needs a file to open");
            }
            return Opening(HostPath(request.folder, target));
        }
        if (EndsWithExe(request.file)) {
            return Program(request);
        }
        return Opening(IsAddress(request.file) ? request.file
                                               : HostPath(request.folder, request.file));
    }

    // A Windows program runs natively when it is executable, else through wine.
    static Command Program(const ShellRequest& request) {
        const std::string path = HostPath(request.folder, request.file);
        Command command;
        if (IsExecutableFile(path)) {
            command = {path, {path}};
        } else {
            struct stat info {};
            const std::string wine = FindOnPath("wine");
            if (stat(path.c_str(), &info) != 0 || wine.empty()) {
                throw RuntimeError(kErrFileNotFound, request.file + " cannot be started");
            }
            command = {wine, {"wine", path}};
        }
        for (std::string& argument : SplitParameters(request.parameters.value_or(""))) {
            command.argv.push_back(std::move(argument));
        }
        return command;
    }

    std::string opener_;
};

}  // namespace

std::unique_ptr<Shell> SystemShell(std::string opener) {
    return std::make_unique<PosixShell>(std::move(opener));
}

std::unique_ptr<Shell> SystemShell() {
    return SystemShell("xdg-open");
}

}  // namespace platform
