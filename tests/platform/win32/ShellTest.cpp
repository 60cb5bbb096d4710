#include "platform/Shell.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Errors.h"
#include "win32/StandIn.h"

namespace platform {
namespace {

// The archive tool's call: a program started hidden in a working folder of its own, with
// quoted parameters that keep their blanks.
TEST(Win32ShellTest, StartsAProgramWithItsParametersInItsFolder) {
    const TempFolder temp;
    MakeFolder(temp / "Cams");
    MakeFolder(temp / "Game folder");
    const std::string tool = CopyStandIn(temp / "Cams\\kx.exe");
    SystemShell()->Execute({0, std::nullopt, tool, "-a \"C:\\FIFA 11\\Game\" data0.big",
                            temp / "Game folder", kShowHide});
    EXPECT_EQ(RecordOf(tool), temp / "Game folder\n-a\nC:\\FIFA 11\\Game\ndata0.big\n");
}

// A program and a working folder whose names the system code page cannot hold ("Łódź", nearest
// fit "Lódz") are started as named, never the decoy beside them.
TEST(Win32ShellTest, StartsTheProgramNamedOutsideTheCodePage) {
    const TempFolder temp;
    const std::string game = MakeFolder(temp / "\xC5\x81\xC3\xB3\x64\xC5\xBA");
    const std::string decoy = MakeFolder(temp / "L\xC3\xB3\x64z");
    const std::string tool = CopyStandIn(game + "\\kx.exe");
    CopyStandIn(decoy + "\\kx.exe");
    SystemShell()->Execute({0, std::nullopt, tool, "\xC5\x81", game, kShowHide});
    EXPECT_EQ(RecordOf(tool), game + "\n\xC5\x81\n");
    EXPECT_FALSE(PathExists(decoy + "\\kx.exe.log"));
}

TEST(Win32ShellTest, AProgramThatCannotStartIsReported) {
    const TempFolder temp;
    EXPECT_EQ(ErrorNumberOf([&] {
                  SystemShell()->Execute(
                      {0, std::nullopt, temp / "missing.exe", std::nullopt, temp.path(), 1});
              }),
              kErrFileNotFound);
}

}  // namespace
}  // namespace platform
