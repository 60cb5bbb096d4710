#include "platform/Instance.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/FileSystem.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Services.h"
#include "win32/StandIn.h"

namespace platform {
namespace {

// Joining the process id and the test name keeps concurrent runs and tests from sharing a mutex
// name.
std::string UniqueName() {
    return "Local\\Vandrel test " + std::to_string(GetCurrentProcessId()) + " " +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

TEST(Win32InstanceTest, TheSecondGuardSeesTheFirstUntilItEnds) {
    const std::string name = UniqueName();
    auto first = SystemInstanceGuard(name);
    // A guard alone sees no other instance, and asking twice gives the same answer.
    EXPECT_FALSE(first->AnotherInstanceRunning());
    EXPECT_FALSE(first->AnotherInstanceRunning());

    const auto second = SystemInstanceGuard(name);
    EXPECT_TRUE(second->AnotherInstanceRunning());
    // Dropping the first guard lets the second run alone, while a third guard made afterwards sees
    // the second.
    first.reset();

    EXPECT_FALSE(second->AnotherInstanceRunning());
    const auto third = SystemInstanceGuard(name);
    EXPECT_TRUE(third->AnotherInstanceRunning());
}

// Another process holding the guard's mutex is another instance; once it is killed, its
// mutex is gone and blocks nothing.
TEST(Win32InstanceTest, AKilledInstanceDoesNotBlock) {
    const TempFolder temp;
    const std::string name = UniqueName();
    const std::string program = CopyStandIn(temp / "vandrel.exe");
    std::string commandLine = "\"" + program + "\" --stay";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    {
        const ScopedEnv mutex("STAND_IN_MUTEX", name);
        ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, temp.path().c_str(), &startup, &started));
    }
    // Both results are taken before the kill and asserted only afterwards, so a failing check
    // never leaves the child running.
    const bool recorded = !RecordOf(program).empty();
    const bool blocked = SystemInstanceGuard(name)->AnotherInstanceRunning();
    TerminateProcess(started.hProcess, 0);
    WaitForSingleObject(started.hProcess, INFINITE);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);

    ASSERT_TRUE(recorded);
    EXPECT_TRUE(blocked);
    EXPECT_FALSE(SystemInstanceGuard(name)->AnotherInstanceRunning());
}

TEST(Win32ExecutableFolderTest, HoldsThisProgram) {
    const std::string folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // The folder comes without a trailing backslash, so a caller adds one before a file name.
    EXPECT_NE(folder.back(), '\\');
    EXPECT_TRUE(FileExists(folder + "\\platform_tests.exe"));
}

}  // namespace
}  // namespace platform
