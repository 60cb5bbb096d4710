/*
 * Tests how the process list names each process. ExeNameFrom picks a name from an argument vector
 * or the kernel's comm text. SystemProcessList reads a /proc-like folder into a snapshot sorted by
 * id; the folder is built by hand here, or is the real /proc in the fork test. The hand-built
 * folders lay out cmdline, comm, exe links, map_files links and maps text, so each naming rule for
 * Wine loader processes is hit on its own. The fork test checks the same path against a live child
 * that is killed and reaped before the checks.
 */
#include "platform/Processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "TestSupport.h"
#include "platform/linux/LinuxServices.h"

namespace platform {
namespace {

// The name is the part of the first argument after its last slash or backslash, and it wins over
// comm, as with wine-preloader. An empty vector, an empty first argument, or one ending in a
// separator leaves nothing to take, so comm is used. For example, "/usr/bin/" has nothing after
// its last slash, so the name is "odd".
TEST(ProcessesTest, ExeNameIsTheLastComponentOfTheFirstArgument) {
    const struct {
        std::vector<std::string> argv;
        const char* comm;
        const char* name;
    } cases[] = {
        {{"C:\\Program Files\\EA Sports\\FIFA 11\\Game\\fifa.exe", "-windowed"},
         "wine-preloader",
         "fifa.exe"},
        {{"/usr/bin/bash", "-c", "x"}, "bash", "bash"},
        {{"Z:/games/FIFA 11/Game\\FIFA.EXE"}, "FIFA.EXE", "FIFA.EXE"},
        {{"sleep", "30"}, "sleep", "sleep"},
        {{}, "kworker/0:1", "kworker/0:1"},
        {{"", "arg"}, "kthreadd", "kthreadd"},
        {{"/usr/bin/"}, "odd", "odd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExeNameFrom(c.argv, c.comm), c.name) << c.comm;
    }
}

// A process whose files cannot be read (it ended between the listing and the reads) is
// passed over; the others are all listed, by id.
TEST(ProcessesTest, SnapshotPassesOverProcessesThatCannotBeRead) {
    TempFolder proc;
    const auto entry = [&](const std::string& id) { return MakeFolder(proc / id); };
    // cmdline holds NUL-separated arguments; only the first one feeds the name.
    WriteFile(entry("7") + "/cmdline",
              std::string("C:\\Games\\FIFA.EXE") + '\0' + "-windowed" + '\0');
    // A folder where cmdline should be cannot be read as a file, so id 12 is dropped like a
    // process that ended mid-read.
    MakeFolder(entry("12") + "/cmdline");
    // An empty cmdline, as a kernel thread has, falls back to comm, whose trailing newline must
    // not reach the name.
    WriteFile(entry("3") + "/cmdline", "");
    WriteFile(proc / "3/comm", "kworker/0:1\n");
    // An entry with no files at all is passed over too.
    entry("40");
    // A 2000-byte first argument checks that long names are kept whole, not cut.
    WriteFile(entry("5") + "/cmdline", std::string(2000, 'x') + '\0');
    // "self" is not numeric, so it counts as no process.
    MakeFolder(proc / "self");

    const std::vector<ProcessInfo> snapshot = SystemProcessList(proc.path())->Snapshot();
    // Of the ids 7, 12, 3, 40 and 5, only three can be read, and they come back sorted by id
    // rather than in creation order.
    ASSERT_EQ(snapshot.size(), 3u);
    EXPECT_EQ(snapshot[0].id, 3u);
    EXPECT_EQ(snapshot[0].exeName, "kworker/0:1");
    EXPECT_EQ(snapshot[1].id, 5u);
    EXPECT_EQ(snapshot[1].exeName, std::string(2000, 'x'));
    EXPECT_EQ(snapshot[2].id, 7u);
    EXPECT_EQ(snapshot[2].exeName, "FIFA.EXE");
}

// Wine shows a program under the command line it was started with, which need not name it
// (a launcher starts FIFA.exe as "game_loader"). A process that runs a Wine loader goes by the
// program image that it maps from the image's first byte, found through the link to the
// mapped file at the usual place of images or else in the list of mappings; any other
// process goes by its command line, whatever files it maps.
TEST(ProcessesTest, AWineProcessGoesByTheProgramItLoaded) {
    using namespace std::string_literals;
    TempFolder proc;
    // Builds one line of a maps file: address range, permissions, file offset, device, inode and,
    // when given, the mapped path after padding blanks.
    const auto mapping = [](const char* range, const char* offset, const std::string& path) {
        return std::string(range) + " r--p " + offset + " fe:00 1181221" +
               (path.empty() ? "" : "                 " + path) + "\n";
    };
    const std::string game = "/home/player/.wine/drive_c/Program Files/EA Sports/FIFA 11/Game";
    struct MappedFile {
        const char* range;
        std::string path;
    };
    // Each case is one process: its cmdline, the target of its exe link, an optional map_files
    // link named by its address range, optional maps text, and the expected name. In case 13 the
    // link at the image address leads to a DLL, and the name comes from the maps line for GAME.EXE
    // at offset zero. In case 14 a loader maps only itself and keeps its command-line name. Case
    // 15 is no loader, so its mappings are ignored. Case 16 has nothing mapped to read, so its
    // command line stands.
    const struct {
        const char* id;
        std::string cmdline;
        const char* exe;
        std::optional<MappedFile> mapped;
        std::optional<std::string> maps;
        const char* name;
    } cases[] = {
        {"10", "game_loader\0--stay\0"s, "/usr/lib/wine/wine64-preloader",
         MappedFile{"400000-401000", game + "/FIFA.exe"}, std::nullopt, "FIFA.exe"},
        {"11", "game_loader\0"s, "/usr/lib/wine/wine64",
         MappedFile{"140000000-140001000", "/games/Game.EXE"}, std::nullopt, "Game.EXE"},
        {"12", "game_loader\0--stay\0"s, "/usr/lib/wine/wine64-preloader", std::nullopt,
         mapping("00010000-00012000", "00000000", "/usr/share/wine/nls/l_intl.nls") +
             mapping("00012000-00020000", "00000000", "") +
             mapping("00400000-00402000", "00000000", game + "/FIFA.exe") +
             mapping("00402000-00a00000", "00002000", game + "/FIFA.exe") +
             mapping("7d000000-7d001000", "00000000", "/usr/lib/wine/wine64-preloader"),
         "FIFA.exe"},
        {"13", "C:\\Games\\launcher.exe\0"s, "/opt/wine/bin/wine",
         MappedFile{"140000000-140001000", "/opt/wine/lib/wine/x86_64-windows/kernel32.dll"},
         mapping("00300000-00301000", "00002000", "/games/setup.exe") +
             mapping("00400000-00401000", "00000000", "/games/GAME.EXE"),
         "GAME.EXE"},
        {"14", "/usr/lib/wine/wine64\0"s, "/usr/lib/wine/wine64", std::nullopt,
         mapping("7d000000-7d001000", "00000000", "/usr/lib/wine/wine64"), "wine64"},
        {"15", "7z\0x\0"s, "/usr/bin/7z", MappedFile{"400000-401000", "/games/fifa.exe"},
         mapping("00400000-00401000", "00000000", "/games/fifa.exe"), "7z"},
        {"16", "game_loader\0"s, "/usr/bin/wine-preloader", std::nullopt, std::nullopt,
         "game_loader"},
    };
    for (const auto& c : cases) {
        const std::string folder = MakeFolder(proc / c.id);
        WriteFile(folder + "/cmdline", c.cmdline);
        ASSERT_EQ(symlink(c.exe, (folder + "/exe").c_str()), 0);
        if (c.mapped) {
            // map_files entries are named by the address range they cover, as /proc names them.
            MakeFolder(folder + "/map_files");
            ASSERT_EQ(
                symlink(c.mapped->path.c_str(), (folder + "/map_files/" + c.mapped->range).c_str()),
                0);
        }
        if (c.maps) {
            WriteFile(folder + "/maps", *c.maps);
        }
    }
    const std::vector<ProcessInfo> snapshot = SystemProcessList(proc.path())->Snapshot();
    // No case is dropped, and snapshot order matches table order because the ids 10 to 16 ascend.
    ASSERT_EQ(snapshot.size(), std::size(cases));
    for (size_t i = 0; i < snapshot.size(); ++i) {
        EXPECT_EQ(std::to_string(snapshot[i].id), cases[i].id);
        EXPECT_EQ(snapshot[i].exeName, cases[i].name) << cases[i].id;
    }
}

// Returns a copy of the entry with the given id, or nullopt; pid_t is signed, so it is cast to the
// unsigned width of ProcessInfo ids before comparing.
std::optional<ProcessInfo> FindId(const std::vector<ProcessInfo>& processes, pid_t id) {
    const auto found = std::find_if(processes.begin(), processes.end(), [&](const ProcessInfo& p) {
        return p.id == static_cast<uint32_t>(id);
    });
    if (found == processes.end()) {
        return std::nullopt;
    }
    return *found;
}

TEST(ProcessesTest, SnapshotShowsAWindowsProgramByItsFileName) {
    // The child execs sleep but passes a Windows path as argv[0], so its live cmdline names a
    // program other than the binary that runs.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char name[] = "C:\\Games\\FIFA 11\\Game\\FIFA.EXE";
        char seconds[] = "30";
        char* argv[] = {name, seconds, nullptr};
        execv("/bin/sleep", argv);
        // Reached only if execv failed; _exit keeps the child from running the rest of the test or
        // the parent's exit handlers.
        _exit(127);
    }
    const std::unique_ptr<ProcessList> list = SystemProcessList();
    std::vector<ProcessInfo> snapshot;
    // The exec may not have happened by the first snapshot, so it polls until the name shows; the
    // last snapshot is kept for the checks below.
    const bool seen = WaitFor([&] {
        snapshot = list->Snapshot();
        const auto info = FindId(snapshot, child);
        return info && info->exeName == "FIFA.EXE";
    });
    // Killing and reaping before any assertion keeps a failure from leaving sleep running; once
    // reaped, the id is gone from /proc, which the final check relies on.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    EXPECT_TRUE(seen);
    EXPECT_TRUE(
        std::is_sorted(snapshot.begin(), snapshot.end(),
                       [](const ProcessInfo& a, const ProcessInfo& b) { return a.id < b.id; }));
    const auto self = FindId(snapshot, getpid());
    ASSERT_TRUE(self);
    // The test process is named by the last component of its own argv[0].
    EXPECT_EQ(self->exeName, "platform_tests");
    EXPECT_FALSE(FindId(list->Snapshot(), child));
}

}  // namespace
}  // namespace platform
