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
    WriteFile(entry("7") + "/cmdline",
              std::string("C:\\Games\\FIFA.EXE") + '\0' + "-windowed" + '\0');
    MakeFolder(entry("12") + "/cmdline");
    WriteFile(entry("3") + "/cmdline", "");
    WriteFile(proc / "3/comm", "kworker/0:1\n");
    entry("40");
    WriteFile(entry("5") + "/cmdline", std::string(2000, 'x') + '\0');
    MakeFolder(proc / "self");

    const std::vector<ProcessInfo> snapshot = SystemProcessList(proc.path())->Snapshot();
    ASSERT_EQ(snapshot.size(), 3u);
    EXPECT_EQ(snapshot[0].id, 3u);
    EXPECT_EQ(snapshot[0].exeName, "kworker/0:1");
    EXPECT_EQ(snapshot[1].id, 5u);
    EXPECT_EQ(snapshot[1].exeName, std::string(2000, 'x'));
    EXPECT_EQ(snapshot[2].id, 7u);
    EXPECT_EQ(snapshot[2].exeName, "FIFA.EXE");
}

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
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char name[] = "C:\\Games\\FIFA 11\\Game\\FIFA.EXE";
        char seconds[] = "30";
        char* argv[] = {name, seconds, nullptr};
        execv("/bin/sleep", argv);
        _exit(127);
    }
    const std::unique_ptr<ProcessList> list = SystemProcessList();
    std::vector<ProcessInfo> snapshot;
    const bool seen = WaitFor([&] {
        snapshot = list->Snapshot();
        const auto info = FindId(snapshot, child);
        return info && info->exeName == "FIFA.EXE";
    });
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    EXPECT_TRUE(seen);
    EXPECT_TRUE(
        std::is_sorted(snapshot.begin(), snapshot.end(),
                       [](const ProcessInfo& a, const ProcessInfo& b) { return a.id < b.id; }));
    const auto self = FindId(snapshot, getpid());
    ASSERT_TRUE(self);
    EXPECT_EQ(self->exeName, "platform_tests");
    EXPECT_FALSE(FindId(list->Snapshot(), child));
}

}  // namespace
}  // namespace platform
