/*
 * Checks SystemInstanceGuard, which holds an instance lock at a given path and reports through
 * AnotherInstanceRunning whether a different holder has it. It also checks DefaultLockPath, which
 * chooses the lock's location from environment variables, and ExecutableFolder. Guards are
 * released by resetting or destroying them, and the tests rely on a later guard then taking over.
 * Odd lock paths (missing folder, read-only file, folder, FIFO) must leave the program running
 * rather than blocked.
 */
#include "platform/Instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/linux/LinuxServices.h"

namespace platform {
namespace {

class InstanceTest : public ::testing::Test {
protected:
    std::string LockPath() const { return temp_ / "instance.lock"; }

    TempFolder temp_;
};

// Asking twice does not make the first guard see itself. Once the first is gone, the second takes
// the lock on its next query, so the third then sees the second.
TEST_F(InstanceTest, TheSecondGuardSeesTheFirstUntilItEnds) {
    auto first = SystemInstanceGuard(LockPath());
    EXPECT_FALSE(first->AnotherInstanceRunning());
    EXPECT_FALSE(first->AnotherInstanceRunning());

    const auto second = SystemInstanceGuard(LockPath());
    EXPECT_TRUE(second->AnotherInstanceRunning());
    first.reset();

    EXPECT_FALSE(second->AnotherInstanceRunning());
    const auto third = SystemInstanceGuard(LockPath());
    EXPECT_TRUE(third->AnotherInstanceRunning());
}

// An existing file with content is no lock by itself. Only a live holder blocks.
TEST_F(InstanceTest, ALockFileLeftBehindDoesNotBlock) {
    WriteFile(LockPath(), "stale");
    const auto guard = SystemInstanceGuard(LockPath());
    EXPECT_FALSE(guard->AnotherInstanceRunning());
    const auto other = SystemInstanceGuard(LockPath());
    EXPECT_TRUE(other->AnotherInstanceRunning());
}

// The child takes the lock and reports over the pipe whether it holds it, then sleeps until
// killed. The parent closes its write end, so the read returns 0 if the child dies before writing.
TEST_F(InstanceTest, AKilledInstanceDoesNotBlock) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto guard = SystemInstanceGuard(LockPath());
        const char held = guard->AnotherInstanceRunning() ? 'n' : 'y';
        static_cast<void>(write(ready[1], &held, 1));
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    char held = 0;
    const ssize_t got = read(ready[0], &held, 1);
    close(ready[0]);
    const auto whileRunning = SystemInstanceGuard(LockPath());
    const bool blocked = whileRunning->AnotherInstanceRunning();
    // Every assertion waits until after the kill, so a failing ASSERT cannot return while the
    // child still sleeps.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    ASSERT_EQ(got, 1);
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(blocked);
    // SIGKILL runs no cleanup in the child, yet a new guard is not blocked afterwards.
    const auto afterwards = SystemInstanceGuard(LockPath());
    EXPECT_FALSE(afterwards->AnotherInstanceRunning());
}

// The lock's folder does not exist, so no lock can be held and the guard never reports another
// instance.
TEST_F(InstanceTest, WithoutALockFileTheProgramRunsUnguarded) {
    const auto guard = SystemInstanceGuard(temp_ / "missing/instance.lock");
    EXPECT_FALSE(guard->AnotherInstanceRunning());
}

// A lock that cannot be opened for writing is held through a read-only descriptor: the
// guard still tells a second instance from the first.
TEST_F(InstanceTest, ALockThatCannotBeWrittenStillGuards) {
    const std::string readOnly = WriteFile(temp_ / "readonly.lock", "");
    ASSERT_EQ(chmod(readOnly.c_str(), 0400), 0);
    const std::string folder = MakeFolder(temp_ / "folder.lock");
    GiveToNobody(temp_);
    const ScopedUnprivileged user(temp_);
    for (const std::string& path : {readOnly, folder}) {
        SCOPED_TRACE(path);
        const auto first = SystemInstanceGuard(path);
        EXPECT_FALSE(first->AnotherInstanceRunning());
        const auto second = SystemInstanceGuard(path);
        EXPECT_TRUE(second->AnotherInstanceRunning());
    }
}

// A FIFO in the lock's place holds nobody, whether the guard may open it for writing or only
// for reading: it is no lock, the program runs unguarded, and the FIFO stays as it is.
TEST_F(InstanceTest, AFifoInTheLocksPlaceIsNoLock) {
    GiveToNobody(temp_);
    const ScopedUnprivileged user(temp_);
    for (const mode_t mode : {0600, 0400}) {
        SCOPED_TRACE(mode);
        ScopedFifo fifo(LockPath());
        ASSERT_EQ(chmod(LockPath().c_str(), mode), 0);
        bool first = true;
        bool second = true;
        EXPECT_TRUE(EndsWithoutWaitingOn(fifo, [&] {
            const auto guard = SystemInstanceGuard(LockPath());
            first = guard->AnotherInstanceRunning();
            second = SystemInstanceGuard(LockPath())->AnotherInstanceRunning();
        }));
        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
        struct stat info {};
        ASSERT_EQ(lstat(LockPath().c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
}

// temp_ is declared before the ScopedEnv members that use it, so it is built first. XDG_CACHE_HOME
// is unset, so the cache folder follows HOME. Name carries the user id, so users do not share a
// lock.
class DefaultLockPathTest : public ::testing::Test {
protected:
    std::string Name() const { return "/vandrel-fifa11-" + std::to_string(getuid()) + ".lock"; }
    std::string Private() const { return temp_ / ("vandrel-" + std::to_string(getuid())); }
    std::string Cache() const { return temp_ / "home/.cache/vandrel"; }

    TempFolder temp_;
    const ScopedEnv tmpdir_{"TMPDIR", temp_.path()};
    const ScopedEnv home_{"HOME", temp_ / "home"};
    const ScopedEnv cache_{"XDG_CACHE_HOME", std::nullopt};
};

// The runtime folder is only used as a prefix; it need not exist here.
TEST_F(DefaultLockPathTest, UsesTheRuntimeFolder) {
    const ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/1000");
    EXPECT_EQ(DefaultLockPath(), "/run/user/1000" + Name());
}

// Without a runtime folder the lock lies in a folder of the user's own in the temporary
// folder, which nobody else can enter.
TEST_F(DefaultLockPathTest, ElseUsesAPrivateFolderInTheTemporaryOne) {
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(DefaultLockPath(), Private() + Name());
    struct stat info {};
    ASSERT_EQ(lstat(Private().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());

    // Widening the folder to 0777 does not stop it from being used, and the next call narrows it
    // back to 0700.
    ASSERT_EQ(chmod(Private().c_str(), 0777), 0);
    EXPECT_EQ(DefaultLockPath(), Private() + Name());
    ASSERT_EQ(lstat(Private().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Another user who takes the private folder's name cannot hold this user's lock: the lock
// moves to the user's own cache folder.
TEST_F(DefaultLockPathTest, ANameTakenByAnotherGivesWayToTheCacheFolder) {
    // A symbolic link at the private folder's name is not accepted, even though it leads to a
    // folder, and the lock moves to a 0700 cache folder.
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    MakeFolder(temp_ / "elsewhere");
    ASSERT_EQ(symlink((temp_ / "elsewhere").c_str(), Private().c_str()), 0);
    EXPECT_EQ(DefaultLockPath(), Cache() + Name());
    struct stat info {};
    ASSERT_EQ(stat(Cache().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(unlink(Private().c_str()), 0);

    // Only root can give a real folder to nobody, so the case of a folder owned by another user
    // runs only as root.
    if (geteuid() == 0) {
        MakeFolder(Private());
        ASSERT_EQ(chown(Private().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chmod(Private().c_str(), 0700), 0);
        EXPECT_EQ(DefaultLockPath(), Cache() + Name());
    }
}

// The folder has no trailing slash. The inode and device comparison with /proc/self/exe proves it
// holds this very program, however the path is spelled.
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

}  // namespace
}  // namespace platform
