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
#include "platform/linux/WinePrefix.h"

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

// The path made absolute against the current folder, because the program runs in another.
std::string Absolute(std::string path) {
    if (IsAbsolute(path)) {
        return path;
    }
    char* current = getcwd(nullptr, 0);
    if (current == nullptr) {
        return path;
    }
    std::string absolute = std::string(current) + "/" + path;
    std::free(current);
    return absolute;
}

// The host path of a name relative to the request's folder.
std::string HostPath(const std::string& folder, std::string_view name) {
    return Absolute(NativePath(
        IsAbsolute(name) || folder.empty() ? std::string(name) : folder + "/" + std::string(name)));
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// Looks for the program in the folders of PATH; empty when it is missing.
std::string FindOnPath(const std::string& program) {
    const std::string path = Environment("PATH");
    const std::string folders = path.empty() ? "/usr/local/bin:/usr/bin:/bin" : path;
    size_t start = 0;
    for (;;) {
        const size_t end = folders.find(':', start);
        const std::string folder = folders.substr(start, end - start);
        const std::string candidate = Absolute((folder.empty() ? "." : folder) + "/" + program);
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        if (end == std::string::npos) {
            return {};
        }
        start = end + 1;
    }
}

// A program to run: the path that is executed (never searched for), its arguments, and
// the environment entries ("NAME=value") it gets beside this process's own.
struct Command {
    std::string program;
    std::vector<std::string> argv;
    std::vector<std::string> environment;
};

enum class Kind { kWindows, kNative, kOther };

// What a file is, by its first bytes: "MZ" begins a Windows program, the ELF mark or "#!" a
// native one. Throws when the file cannot be opened or is no regular file.
Kind KindOf(const std::string& path) {
    FileDescriptor file(OpenRegularFile(path));
    std::string head;
    ReadAll(file.get(), [&head](std::string_view chunk) {
        head.append(chunk.substr(0, 4 - head.size()));
        return head.size() < 4;
    });
    const std::string_view bytes = head;
    if (bytes.starts_with("MZ")) {
        return Kind::kWindows;
    }
    if (bytes.starts_with("\x7f"
                          "ELF") ||
        bytes.starts_with("#!")) {
        return Kind::kNative;
    }
    return Kind::kOther;
}

// A native program, of the kind its first bytes tell, runs directly when it carries the
// execute bit.
Command NativeCall(const std::string& path, Kind kind) {
    if (access(path.c_str(), X_OK) != 0) {
        ThrowErrno();
    }
    if (kind != Kind::kNative) {
        throw ErrorFromErrno(ENOEXEC);
    }
    return {path, {path}, {}};
}

// A Windows program runs through Wine (WINELOADER, else wine on PATH). Unless WINEPREFIX
// names one, the prefix is the one that holds the folder it runs in (else its own folder),
// so that it finds the game's drives and no new default prefix is made on first use.
Command WineCall(const std::string& path, const std::string& folder) {
    std::string loader = Environment("WINELOADER");
    loader = loader.empty() ? FindOnPath("wine") : Absolute(loader);
    if (loader.empty()) {
        throw RuntimeError(kErrFileNotFound,
                           "Wine, which runs " + SplitPath(path).name + ", was not found");
    }
    Command command = NativeCall(loader, KindOf(loader));
    command.argv.push_back(path);
    if (Environment("WINEPREFIX").empty()) {
        const std::string prefix = PrefixHolding(folder.empty() ? SplitPath(path).folder : folder);
        if (!prefix.empty()) {
            command.environment.push_back("WINEPREFIX=" + prefix);
        }
    }
    return command;
}

// How to run the file, decided by what it is whatever its name or mode: a Windows program
// through Wine, a native program directly, anything else not at all. Nothing ever goes
// through a shell, so no file content can become commands.
Command ProgramCall(const std::string& path, const std::string& folder) {
    const Kind kind = KindOf(path);
    if (kind == Kind::kWindows) {
        return WineCall(path, folder);
    }
    return NativeCall(path, kind);
}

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

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the command detached from this process: a child starts a new session and forks
// the program, then ends at once, so the program belongs to no one here and leaves no
// zombie. The program's start is reported back through a pipe that closes on exec: end of
// file means it started, an errno means the working folder or the exec failed.
void StartDetached(Command command, const std::string& folder, int show) {
    const std::vector<char*> argv = Pointers(command.argv);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    environment.insert(environment.end(), command.environment.begin(), command.environment.end());
    const std::vector<char*> envp = Pointers(environment);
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
        // The program ignores SIGXFSZ for itself; what it starts gets the default back.
        struct sigaction defaultAction {};
        defaultAction.sa_handler = SIG_DFL;
        sigaction(SIGXFSZ, &defaultAction, nullptr);
        dup2(devNull.get(), STDIN_FILENO);
        if (show == kShowHide) {
            dup2(devNull.get(), STDOUT_FILENO);
            dup2(devNull.get(), STDERR_FILENO);
        }
        if (!folder.empty() && chdir(folder.c_str()) != 0) {
            ReportAndExit(writeEnd.get(), errno);
        }
        execve(command.program.c_str(), argv.data(), envp.data());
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
        const std::string folder = NativePath(request.folder);
        StartDetached(CommandFor(request, folder), folder, request.show);
    }

private:
    // The opener named by a path is used as it is; a bare name is looked for on PATH.
    Command Opening(std::string target, const std::string& folder) const {
        const std::string opener =
            opener_.find('/') != std::string::npos ? Absolute(opener_) : FindOnPath(opener_);
        if (opener.empty()) {
            throw RuntimeError(kErrFileNotFound, opener_ + " was not found");
        }
        Command command = ProgramCall(opener, folder);
        command.argv.push_back(std::move(target));
        return command;
    }

    Command CommandFor(const ShellRequest& request, const std::string& folder) const {
        const std::string parameters = request.parameters.value_or("");
        const std::string program = SplitPath(request.file).name;
        if (EqualsIgnoreCase(program, "explorer.exe")) {
            const std::string target = SinglePath(parameters);
            return Opening(HostPath({}, target.empty() ? request.folder : target), folder);
        }
        if (EqualsIgnoreCase(program, "notepad.exe")) {
            const std::string target = SinglePath(parameters);
            if (target.empty()) {
                throw RuntimeError(kErrFileNotFound, "notepad.exe needs a file to open");
            }
            return Opening(HostPath(request.folder, target), folder);
        }
        if (EndsWithExe(request.file)) {
            Command command = ProgramCall(HostPath(request.folder, request.file), folder);
            for (std::string& argument : SplitParameters(parameters)) {
                command.argv.push_back(std::move(argument));
            }
            return command;
        }
        return Opening(
            IsAddress(request.file) ? request.file : HostPath(request.folder, request.file),
            folder);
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
