/*
 * Walks a snapshot of a fake process list. First fails until dwSize is set. A 300-character name
 * comes back cut to 259. Next returns 0 past the end. After CloseHandle the handle gives no
 * entries.
 */
#include <gtest/gtest.h>

#include "InstallerFixture.h"
#include "installer/MMShut.h"

namespace {

TEST(MMShutTest, SnapshotWalkDeliversEveryProcessOnceAndClosesCleanly) {
    FakeProcesses processes;
    processes.running = {{"a.exe", 1}, {std::string(300, 'n'), 2}};
    const int32_t handle = CreateToolhelp32Snapshot(processes, TH32CS_SNAPALL, 0);
    PROCESSENTRY32 entry;
    EXPECT_EQ(Process32First(handle, entry), 0) << "dwSize must be set first";
    entry.dwSize = sizeof entry;
    ASSERT_NE(Process32First(handle, entry), 0);
    EXPECT_STREQ(entry.szExeFile, "a.exe");
    ASSERT_NE(Process32Next(handle, entry), 0);
    EXPECT_EQ(std::string(entry.szExeFile), std::string(259, 'n'));
    EXPECT_EQ(entry.th32ProcessID, 2u);
    EXPECT_EQ(Process32Next(handle, entry), 0);
    EXPECT_NE(CloseHandle(handle), 0);
    EXPECT_EQ(Process32First(handle, entry), 0);
}

}  // namespace
