/*
 * Tests the shell that starts what a Windows-style ShellRequest names. A folder or document goes
 * to the opener, a native program or script runs by itself, and a Windows program runs under wine
 * from PATH or under WINELOADER. A recording shell script runs instead of each real program, and
 * Run waits for its record to learn the working folder, the target of standard output, WINEPREFIX
 * and the argument vector. Requests use backslashes and wrong letter case, so the tests also check
 * how names are matched to files on disk. They also check that no parameter or file content is
 * ever run by a shell.
 */
#include "platform/Shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "TestSupport.h"
#include "platform/Errors.h"
#include "platform/linux/LinuxServices.h"

namespace platform {
namespace {

// A stand-in for the programs the shell starts, as a script: like RECORD_CALL it records its
// working folder, where its output goes, WINEPREFIX and its arguments ($0 first), one a line,
// in the file named by RECORD_FILE.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "out=$(/bin/readlink /proc/$$/fd/1)\n"
    "printf '%s\\n' \"$(pwd -P)\" \"$out\" \"${WINEPREFIX-}\" \"$0\" \"$@\" > "
    "\"$RECORD_FILE.part\"\n"
    "/bin/mv \"$RECORD_FILE.part\" \"$RECORD_FILE\"\n";

// One recorded call, parsed from the record file in the order the script writes it.
struct Call {
    std::string folder;
    std::string output;
    std::string prefix;
    std::vector<std::string> argv;
};

// Returns the path that this process's standard output points to, read from its /proc link, or an
// empty string if the link cannot be read.
std::string OwnOutput() {
    char target[4096];
    const ssize_t size = readlink("/proc/self/fd/1", target, sizeof target);
    return size > 0 ? std::string(target, static_cast<size_t>(size)) : std::string();
}

class ShellTest : public ::testing::Test {
protected:
    // record_ is built from temp_, which works only because temp_ is declared first. Clearing
    // WINEPREFIX and WINELOADER keeps the caller's environment from choosing the prefix or loader.
    ShellTest()
        : record_(temp_ / "record"),
          recordEnv_("RECORD_FILE", record_),
          prefixEnv_("WINEPREFIX", std::nullopt),
          loaderEnv_("WINELOADER", std::nullopt) {}

    void SetUp() override {
        MakeFolder(temp_ / "bin");
        MakeFolder(Games());
        MakeFolder(Games() + "/FIFA 11");
        MakeFolder(Games() + "/victim");
        WriteFile(Games() + "/Camera Log.txt", "");
        WriteFile(Games() + "/ReadMe.txt", "");
        WriteProgram(Opener());
    }

    std::string Games() const { return temp_ / "Games"; }
    std::string Opener() const { return temp_ / "bin/opener"; }

    // Inside a void helper, ASSERT_EQ only returns from the helper, and the test goes on.
    static void WriteProgram(const std::string& path) {
        WriteFile(path, kRecorder);
        ASSERT_EQ(chmod(path.c_str(), 0755), 0);
    }

    // Runs the request and returns how the stand-in was called, once it has finished.
    Call Run(const ShellRequest& request) {
        // The old record is removed first, so a record from an earlier call cannot be taken for
        // this one.
        unlink(record_.c_str());
        SystemShell(Opener())->Execute(request);
        // Execute returns without waiting for the program, so the record is polled; the script
        // moves a finished .part file into place, so a record that exists is complete.
        if (!WaitFor([&] { return PathExists(record_); })) {
            ADD_FAILURE() << "the program did not run for " << request.file;
            return {};
        }
        // The shell waits for its own child only; the program itself belongs to no one here.
        errno = 0;
        // With no child left, waitpid with WNOHANG gives -1 and ECHILD: Execute has already reaped
        // whatever it forked.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);

        std::istringstream lines(ReadFile(record_));
        Call call;
        std::getline(lines, call.folder);
        std::getline(lines, call.output);
        std::getline(lines, call.prefix);
        // Each remaining line is one argument, $0 first.
        for (std::string line; std::getline(lines, line);) {
            call.argv.push_back(line);
        }
        return call;
    }

    // A request as the program makes it, starting in the games folder.
    ShellRequest Request(std::string file, std::optional<std::string> parameters,
                         int show = kShowNormal) const {
        ShellRequest request;
        request.file = std::move(file);
        request.parameters = std::move(parameters);
        // The folder is given in Windows form, with a backslash and upper case, and must be
        // matched to the Games folder on disk.
        request.folder = temp_.path() + "\\GAMES";
        request.show = show;
        return request;
    }

    // A stand-in wine in its own folder, which the caller puts on PATH.
    std::string StandInWine() const {
        MakeFolder(temp_ / "winebin");
        // wine is a link to RECORD_CALL, so calls through wine are recorded like the script's.
        symlink(RECORD_CALL, (temp_ / "winebin/wine").c_str());
        return temp_ / "winebin/wine";
    }

    // A real Windows program with a shell line in the DOS header fields that Windows does
    // not read: a shell that ran the file would create "pwned" in the folder it runs in.
    static void WriteWindowsProgram(const std::string& path, mode_t mode) {
        std::string program = ReadFile(WINDOWS_STANDIN);
        const std::string line = "\n/bin/touch pwned\n";
        // Offset 2 lies right after the two-byte MZ signature, so the file still begins as a
        // Windows program.
        program.replace(2, line.size(), line);
        WriteFile(path, program);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }

    TempFolder temp_;
    std::string record_;
    ScopedEnv recordEnv_;
    ScopedEnv prefixEnv_;
    ScopedEnv loaderEnv_;
};

// Explorer, named in any case or with a path, opens a folder through the opener. Its parameter is
// trimmed of blanks and of one pair of quotes, backslashes become slashes, and each component is
// matched to the disk regardless of case; a trailing slash is kept. With no parameter or an empty
// one, the request's own folder opens.
TEST_F(ShellTest, ExplorerOpensTheNamedFolderWithTheOpener) {
    const std::string root = temp_.path();
    const struct {
        const char* file;
        std::optional<std::string> parameters;
        std::string folder;
    } cases[] = {
        {"explorer.exe", "  " + root + "/GAMES/fifa 11/ ", Games() + "/FIFA 11/"},
        {"EXPLORER.EXE", "\"" + root + "\\games\\FIFA 11\"", Games() + "/FIFA 11"},
        {"C:\\Windows\\Explorer.exe", std::nullopt, Games()},
        {"explorer.exe", "", Games()},
    };
    for (const auto& c : cases) {
        const Call call = Run(Request(c.file, c.parameters));
        // The opener gets exactly one argument after its own path, and it runs in the request
        // folder.
        EXPECT_EQ(call.argv, (std::vector<std::string>{Opener(), c.folder})) << c.file;
        EXPECT_EQ(call.folder, Games());
    }
}

TEST_F(ShellTest, NotepadAndDocumentsOpenWithTheOpener) {
    const struct {
        const char* file;
        std::optional<std::string> parameters;
        std::string target;
    } cases[] = {
        {"notepad.exe", " camera log.txt ", Games() + "/Camera Log.txt"},
        {"NOTEPAD.EXE", temp_.path() + "\\games\\readme.TXT", Games() + "/ReadMe.txt"},
        {"readme.txt", std::nullopt, Games() + "/ReadMe.txt"},
        {"https://example.org/fifa?a=1&b=$(touch pwned);x", std::nullopt,
         "https://example.org/fifa?a=1&b=$(touch pwned);x"},
    };
    for (const auto& c : cases) {
        const Call call = Run(Request(c.file, c.parameters));
        EXPECT_EQ(call.argv, (std::vector<std::string>{Opener(), c.target})) << c.file;
        EXPECT_EQ(call.folder, Games());
    }
    EXPECT_FALSE(PathExists(Games() + "/pwned"));
}

TEST_F(ShellTest, ProgramsGetTheirParametersAsPlainArguments) {
    WriteProgram(Games() + "/Tool.exe");
    // Parameters split on blanks, with double quotes grouping; ;, $(...), backticks, |, & and >
    // stay literal words, so nothing is removed, created or redirected.
    const Call call = Run(
        Request("TOOL.EXE", "a  \"b c\" ; rm -rf victim $(touch pwned) `touch pwned` | & > out"));
    EXPECT_EQ(call.argv, (std::vector<std::string>{Games() + "/Tool.exe", "a", "b c", ";", "rm",
                                                   "-rf", "victim", "$(touch", "pwned)", "`touch",
                                                   "pwned`", "|", "&", ">", "out"}));
    EXPECT_EQ(call.folder, Games());
    EXPECT_TRUE(PathExists(Games() + "/victim"));
    EXPECT_FALSE(PathExists(Games() + "/pwned"));
    EXPECT_FALSE(PathExists(Games() + "/out"));

    // A full path in the wrong case resolves to the real name Tool.exe.
    EXPECT_EQ(Run(Request(Games() + "/tool.exe", std::nullopt)).argv,
              (std::vector<std::string>{Games() + "/Tool.exe"}));
    // An empty pair of quotes gives an empty argument, and quotes inside a word only group: x"y z"
    // gives xy z.
    EXPECT_EQ(Run(Request(Games() + "/tool.exe", "\"\" x\"y z\"")).argv,
              (std::vector<std::string>{Games() + "/Tool.exe", "", "xy z"}));
}

TEST_F(ShellTest, AProgramRunsByWhatItsFileIs) {
    const std::string wine = StandInWine();
    const ScopedEnv path("PATH", temp_ / "winebin");
    WriteWindowsProgram(Games() + "/windows.exe", 0644);
    WriteWindowsProgram(Games() + "/windows-x.exe", 0755);
    symlink(RECORD_CALL, (Games() + "/native.exe").c_str());
    WriteProgram(Games() + "/script.exe");
    // What the file holds decides how it runs, not its extension. A Windows program goes through
    // wine with or without the execute bit, while a native program (here a link) and a script run
    // directly.
    const struct {
        const char* file;
        std::vector<std::string> argv;
    } cases[] = {
        {"WINDOWS.EXE", {wine, Games() + "/windows.exe", "-a", "b c"}},
        {"windows-x.exe", {wine, Games() + "/windows-x.exe", "-a", "b c"}},
        {"native.exe", {Games() + "/native.exe", "-a", "b c"}},
        {"script.exe", {Games() + "/script.exe", "-a", "b c"}},
    };
    for (const auto& c : cases) {
        const Call call = Run(Request(c.file, " -a \"b c\""));
        EXPECT_EQ(call.argv, c.argv) << c.file;
        EXPECT_EQ(call.folder, Games()) << c.file;
        // No WINEPREFIX is passed when the working folder lies in no prefix.
        EXPECT_EQ(call.prefix, "") << c.file;
    }
    EXPECT_FALSE(PathExists(Games() + "/pwned"));
}

// Wine runs a program in WINEPREFIX when it is set, else in the prefix that holds the folder
// the program runs in, else in its own default prefix.
TEST_F(ShellTest, WineRunsTheProgramInTheGamesPrefix) {
    const std::string wine = StandInWine();
    const ScopedEnv path("PATH", temp_ / "winebin");
    const std::string prefix = MakeFolder(temp_ / "prefix");
    MakeFolder(prefix + "/dosdevices");
    // The prefix is marked by dosdevices/c: pointing at drive_c, and the game folder is made below
    // drive_c, so a working folder there lies inside the prefix.
    ASSERT_EQ(symlink("../drive_c", (prefix + "/dosdevices/c:").c_str()), 0);
    const std::string game = MakeFolder(
        MakeFolder(MakeFolder(MakeFolder(prefix + "/drive_c") + "/Games") + "/FIFA 11") + "/Game");
    WriteWindowsProgram(Games() + "/kx.exe", 0755);

    ShellRequest inPrefix = Request(Games() + "/kx.exe", " -delfrombh data0.big", kShowHide);
    // The working folder with a trailing slash still leads to the same prefix.
    inPrefix.folder = game + "/";
    Call call = Run(inPrefix);
    EXPECT_EQ(call.argv,
              (std::vector<std::string>{wine, Games() + "/kx.exe", "-delfrombh", "data0.big"}));
    EXPECT_EQ(call.folder, game);
    EXPECT_EQ(call.prefix, prefix);

    // Run from Games, outside any prefix, no WINEPREFIX is passed.
    EXPECT_EQ(Run(Request("kx.exe", std::nullopt)).prefix, "");
    {
        const ScopedEnv chosen("WINEPREFIX", temp_ / "chosen");
        // A WINEPREFIX set by the caller wins over the prefix found from the folder.
        EXPECT_EQ(Run(inPrefix).prefix, temp_ / "chosen");
    }
    {
        const ScopedEnv loader("WINELOADER", Games() + "/script.exe");
        WriteProgram(Games() + "/script.exe");
        // WINELOADER takes the place of wine as the program that is given the Windows file.
        EXPECT_EQ(Run(inPrefix).argv,
                  (std::vector<std::string>{Games() + "/script.exe", Games() + "/kx.exe",
                                            "-delfrombh", "data0.big"}));
    }
    EXPECT_FALSE(PathExists(game + "/pwned"));
}

TEST_F(ShellTest, WhatCannotStartThrows) {
    MakeFolder(temp_ / "empty");
    WriteWindowsProgram(Games() + "/fifa.exe", 0755);
    WriteFile(temp_ / "bin/plain", "not a program");
    WriteFile(Games() + "/other.exe", "touch pwned\n");
    ASSERT_EQ(chmod((Games() + "/other.exe").c_str(), 0755), 0);
    WriteProgram(Games() + "/tool.exe");
    // PATH holds only an empty folder, so neither wine nor a bare opener name can be found.
    const ScopedEnv path("PATH", temp_ / "empty");
    ShellRequest elsewhere = Request(Games() + "/tool.exe", std::nullopt);
    // The working folder does not exist, so even a valid program must fail.
    elsewhere.folder = temp_ / "nowhere";
    const struct {
        const char* what;
        std::string opener;
        ShellRequest request;
        std::optional<std::string> loader;
        int number;
    } cases[] = {
        {"exe without wine", Opener(), Request("fifa.exe", std::nullopt), std::nullopt,
         kErrFileNotFound},
        {"loader that cannot be executed", Opener(), Request("fifa.exe", std::nullopt),
         temp_ / "bin/plain", kErrPermissionDenied},
        {"loader that is missing", Opener(), Request("fifa.exe", std::nullopt),
         temp_ / "bin/missing", kErrFileNotFound},
        {"other bytes with the execute bit", Opener(), Request("other.exe", std::nullopt),
         std::nullopt, kErrPathFileAccess},
        {"missing exe", Opener(), Request("missing.exe", std::nullopt), std::nullopt,
         kErrFileNotFound},
        {"missing opener", temp_ / "bin/missing", Request("readme.txt", std::nullopt), std::nullopt,
         kErrFileNotFound},
        {"opener not on PATH", "xdg-open", Request("readme.txt", std::nullopt), std::nullopt,
         kErrFileNotFound},
        {"opener not executable", temp_ / "bin/plain", Request("readme.txt", std::nullopt),
         std::nullopt, kErrPermissionDenied},
        {"missing working folder", Opener(), elsewhere, std::nullopt, kErrFileNotFound},
        {"notepad without file", Opener(), Request("notepad.exe", std::nullopt), std::nullopt,
         kErrFileNotFound},
    };
    for (const auto& c : cases) {
        const ScopedEnv loader("WINELOADER", c.loader);
        // Each case sets or clears WINELOADER and expects Execute to throw with the listed error
        // number instead of starting anything.
        EXPECT_EQ(ErrorNumberOf([&c] { SystemShell(c.opener)->Execute(c.request); }), c.number)
            << c.what;
    }
    // No case may reach the recorder, and no file content may run as a shell script.
    EXPECT_FALSE(PathExists(record_));
    EXPECT_FALSE(PathExists(Games() + "/pwned"));
}

// A FIFO or a folder in a program's place is refused before its first bytes are read: a
// FIFO would make the shell wait for a writer for ever.
TEST_F(ShellTest, AFifoOrAFolderIsNoProgram) {
    // A named pipe in kx.exe's place: reading its first bytes would block with no writer, so
    // EndsWithoutWaitingOn checks that Execute returns.
    ScopedFifo fifo(Games() + "/kx.exe");
    MakeFolder(Games() + "/tool.exe");
    for (const char* program : {"kx.exe", "tool.exe"}) {
        std::optional<std::string> error;
        EXPECT_TRUE(EndsWithoutWaitingOn(fifo, [&] {
            error = ErrorTextOf([&] { SystemShell(Opener())->Execute(Request(program, " -x")); });
        }));
        // Both are refused with a message naming the file as the request gave it.
        EXPECT_EQ(error, std::string(program) + " is not a regular file");
    }
    EXPECT_FALSE(PathExists(record_));
}

TEST_F(ShellTest, ExecuteReturnsWhileTheProgramStillRuns) {
    // This program records its call, then runs on until the test releases it (10 s at most).
    WriteFile(Games() + "/slow.exe",
              std::string(kRecorder) +
                  "i=0\n"
                  "while [ ! -e \"$RECORD_FILE.release\" ] && [ $i -lt 200 ]; do\n"
                  "    /bin/sleep 0.05; i=$((i + 1))\n"
                  "done\n"
                  ": > \"$RECORD_FILE.done\"\n");
    ASSERT_EQ(chmod((Games() + "/slow.exe").c_str(), 0755), 0);
    // Run returns as soon as the program has recorded its call, while it still loops.
    EXPECT_EQ(Run(Request("slow.exe", std::nullopt)).argv,
              (std::vector<std::string>{Games() + "/slow.exe"}));
    // The program has not finished yet, so Execute did not wait for it.
    EXPECT_FALSE(PathExists(record_ + ".done"));
    WriteFile(record_ + ".release", "");
    // Releasing it lets it end now, so it does not outlive the test by up to 10 s.
    EXPECT_TRUE(WaitFor([&] { return PathExists(record_ + ".done"); }));
}

TEST_F(ShellTest, HiddenProgramsWriteNowhere) {
    WriteProgram(Games() + "/tool.exe");
    // kShowHide sends the program's standard output to /dev/null, while kShowNormal lets it
    // inherit the test's own output.
    EXPECT_EQ(Run(Request("tool.exe", std::nullopt, kShowHide)).output, "/dev/null");
    EXPECT_EQ(Run(Request("tool.exe", std::nullopt, kShowNormal)).output, OwnOutput());
}

}  // namespace
}  // namespace platform
