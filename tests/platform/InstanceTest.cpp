#include "platform/Instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "TestSupport.h"

namespace platform {
namespace {

class InstanceTest : public ::testing::Test {
protected:
    std::string LockPath() const { return temp_ / "instance.lock"; }

    TempFolder temp_;
};

TEST_F(InstanceTest, TheSecondGuardSeesTheFirstUntilItEnds) {
    auto first = std::make_unique<InstanceGuard>(LockPath());
    EXPECT_FALSE(first->AnotherInstanceRunning());
    EXPECT_FALSE(first->AnotherInstanceRunning());

    InstanceGuard second(LockPath());
    EXPECT_TRUE(second.AnotherInstanceRunning());
    first.reset();

    EXPECT_FALSE(second.AnotherInstanceRunning());
    InstanceGuard third(LockPath());
    EXPECT_TRUE(third.AnotherInstanceRunning());
}

TEST_F(InstanceTest, ALockFileLeftBehindDoesNotBlock) {
    WriteFile(LockPath(), "stale");
    InstanceGuard guard(LockPath());
    EXPECT_FALSE(guard.AnotherInstanceRunning());
    InstanceGuard other(LockPath());
    EXPECT_TRUE(other.AnotherInstanceRunning());
}

TEST_F(InstanceTest, AKilledInstanceDoesNotBlock) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceGuard guard(LockPath());
        const char held = guard.AnotherInstanceRunning() ? 'n' : 'y';
        static_cast<void>(write(ready[1], &held, 1));
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    char held = 0;
    const ssize_t got = read(ready[0], &held, 1);
    close(ready[0]);
    InstanceGuard whileRunning(LockPath());
    const bool blocked = whileRunning.AnotherInstanceRunning();
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    ASSERT_EQ(got, 1);
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(blocked);
    InstanceGuard afterwards(LockPath());
    EXPECT_FALSE(afterwards.AnotherInstanceRunning());
}

TEST_F(InstanceTest, WithoutALockFileTheProgramRunsUnguarded) {
    InstanceGuard guard(temp_ / "missing/instance.lock");
    EXPECT_FALSE(guard.AnotherInstanceRunning());
}

TEST(DefaultLockPathTest, UsesTheRuntimeFolderElseTheTemporaryOne) {
    const std::string name = "/vandrel-fifa11-" + std::to_string(getuid()) + ".lock";
    {
        const ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/1000");
        EXPECT_EQ(DefaultLockPath(), "/run/user/1000" + name);
    }
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(DefaultLockPath(), "/tmp" + name);
}

TEST(ExecutableFolderTest, HoldsThisProgram) {
    const std::string folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    struct stat program {};
    struct stat self {};
    ASSERT_EQ(stat((folder + "/platform_tests").c_str(), &program), 0);
    ASSERT_EQ(stat("/proc/self/exe", &self), 0);
    EXPECT_EQ(program.st_ino, self.st_ino);
    EXPECT_EQ(program.st_dev, self.st_dev);
}

// Where the ending process writes; the parent reads it after the child is gone.
std::string g_endLog;

void WriteAtExit() {
    if (FILE* log = std::fopen(g_endLog.c_str(), "a")) {
        std::fputs("exit handlers ran", log);
        std::fclose(log);
    }
}

TEST(EndProcessNowDeathTest, FlushesOutputAndRunsNoMoreCode) {
    const TempFolder temp;
    g_endLog = temp / "end.log";
    EXPECT_EXIT(
        {
            FILE* log = std::fopen(g_endLog.c_str(), "w");
            std::fputs("buffered", log);
            std::atexit(WriteAtExit);
            EndProcessNow();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(g_endLog), "buffered");
}

}  // namespace
}  // namespace platform
