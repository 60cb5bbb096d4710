#include "platform/Processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "TestSupport.h"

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
