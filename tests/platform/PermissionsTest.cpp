#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace platform {
namespace {

// A folder that the user may pass through but not read: its listing throws "Permission
// denied". The existence test finds a file by the name it has, which needs no listing of that
// folder; a name in another letter case or a pattern would need one, and counts as missing.
TEST(PermissionsTest, AFolderThatCannotBeReadIsNoListingButShowsAFileNamedExactly) {
#ifdef _WIN32
    GTEST_SKIP() << "Wine gives a Windows program the rights of the user who runs it (root "
                    "here) and no Windows access rights of a folder to refuse; a listing that "
                    "the system breaks off is shown on Windows with an injected failure";
#else
    TempFolder temp;
    MakeFolder(temp / "Game");
    WriteFile(temp / "Game/data0.bh", "");
    ASSERT_EQ(chmod((temp / "Game").c_str(), 0311), 0);
    const ScopedUnprivileged user(temp);
    const std::string game = temp.path() + "\\GAME\\";
    EXPECT_EQ(ErrorNumberOf([&] { ListEntries(game + "*", 0); }), kErrPermissionDenied);
    EXPECT_TRUE(FileExists(game + "data0.bh"));
    EXPECT_FALSE(FileExists(game + "DATA0.BH"));
    EXPECT_FALSE(FileExists(game + "data?.bh"));
#endif
}

}  // namespace
}  // namespace platform
