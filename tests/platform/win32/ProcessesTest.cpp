#include "platform/Processes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "TestSupport.h"
#include "platform/win32/Win32.h"
#include "win32/StandIn.h"

namespace platform {
namespace {

// Returns a copy of the entry with that id, or nothing when no entry has it.
std::optional<ProcessInfo> FindId(const std::vector<ProcessInfo>& processes, uint32_t id) {
    const auto found = std::find_if(processes.begin(), processes.end(),
                                    [&](const ProcessInfo& p) { return p.id == id; });
    return found == processes.end() ? std::nullopt : std::optional<ProcessInfo>(*found);
}

// The snapshot finds a game started meanwhile by its file name, and no longer once it ended.
TEST(Win32ProcessesTest, SnapshotShowsAStartedProgramUntilItEnds) {
    const TempFolder temp;
    const std::string game = CopyStandIn(temp / "FIFA.EXE");
    std::string commandLine = "\"" + game + "\" --stay";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessA(game.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, temp.path().c_str(), &startup, &started));
    const std::unique_ptr<ProcessList> list = SystemProcessList();
    std::vector<ProcessInfo> snapshot;
    // The check goes to WaitFor rather than running once, since the new process need not be listed
    // the moment it starts. The name must match with its case kept.
    const bool seen = WaitFor([&] {
        snapshot = list->Snapshot();
        const auto info = FindId(snapshot, started.dwProcessId);
        return info && info->exeName == "FIFA.EXE";
    });
    // The child is killed and waited for before any expectation, so a failed check still ends it.
    // The wait also makes sure it has exited before the last snapshot.
    TerminateProcess(started.hProcess, 0);
    WaitForSingleObject(started.hProcess, INFINITE);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);

    EXPECT_TRUE(seen);
    // The last snapshot from the wait is reused to find this test program itself.
    const auto self = FindId(snapshot, GetCurrentProcessId());
    ASSERT_TRUE(self);
    EXPECT_EQ(self->exeName, "platform_tests.exe");
    // Once the child has exited and its handles are closed, a fresh snapshot must no longer hold
    // its id.
    EXPECT_FALSE(FindId(list->Snapshot(), started.dwProcessId));
}

// A program whose name the system code page cannot hold shows by its name as it is.
TEST(Win32ProcessesTest, SnapshotNamesAProgramExactly) {
    const TempFolder temp;
    const std::string name = "\xC5\x81\xC3\xB3\x64\xC5\xBA.exe";  // Łódź.exe
    // The path goes through its wide form so the wide call gets the real letters, not their
    // nearest code-page fit.
    const std::wstring program = PathOf(CopyStandIn(temp / name)).wstring();
    std::wstring commandLine = L"\"" + program + L"\" --stay";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &started));
    const std::unique_ptr<ProcessList> list = SystemProcessList();
    const bool seen = WaitFor([&] {
        const auto info = FindId(list->Snapshot(), started.dwProcessId);
        // Comparing against the UTF-8 name shows the snapshot kept the exact letters rather than a
        // code-page fit.
        return info && info->exeName == name;
    });
    TerminateProcess(started.hProcess, 0);
    WaitForSingleObject(started.hProcess, INFINITE);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace platform
