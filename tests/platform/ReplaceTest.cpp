#include <gtest/gtest.h>

#include <set>

#include "SymbolicLinks.h"
#include "TestSupport.h"
#include "platform/FileSystem.h"

namespace platform {
namespace {

std::set<std::string> NamesIn(const std::string& folder) {
    const std::vector<std::string> names =
        ListEntries(folder + kSeparator + "*", kAttrHidden | kAttrSystem | kAttrDirectory);
    return {names.begin(), names.end()};
}

// Copies killed half-way leave their new file beside the target, named after it; the next
// copy of that file removes them, hidden or read-only ones too, and nothing else: not a file
// named otherwise, nor a folder or a link named like them. The program names the target
// "GAME\camera.dat" while it is "Game/Camera.DAT" on disk.
TEST(ReplaceTest, CopyRemovesWhatEarlierCopiesCutShortLeftBeside) {
    const TempFolderWithLinks temp;
    const std::string game = MakeFolder(temp / "Game") + kSeparator;
    WriteFile(game + "Camera.DAT", "stock camera");
    WriteFile(game + "data0.bh", "");
    const std::string source = WriteFile(temp / "new.dat", "replacement camera");
    std::set<std::string> kept = NamesIn(game);
    for (const char* leftover : {".Camera.DAT.a1B2c3", ".Camera.DAT.ZZZZZZ"}) {
        WriteFile(game + leftover, std::string(100000, 'x'));
    }
    ASSERT_TRUE(
        WriteAttributes(WriteFile(game + ".Camera.DAT.r3adOn", ""), kAttrHidden | kAttrReadOnly));
    for (const char* other : {".Camera.DAT.a1B2c", ".Camera.DAT.a1B2c3d", ".Camera.DAT.a1-2c3",
                              "Camera.DAT.a1B2c3", ".data0.bh.a1B2c3", "..Camera.DAT.a1B2c3"}) {
        WriteFile(game + other, "someone else's");
        kept.insert(other);
    }
    MakeFolder(game + ".Camera.DAT.Folder");
    kept.insert(".Camera.DAT.Folder");
    if (MakeSymbolicLink("data0.bh", game + ".Camera.DAT.Linked")) {
        kept.insert(".Camera.DAT.Linked");
    }
    // A name in another letter case is the same name where the file system ignores case.
    WriteFile(game + ".camera.dat.Q1w2E3", "");
#ifndef _WIN32
    kept.insert(".camera.dat.Q1w2E3");
#endif

    CopyFileOver(source, temp.path() + "\\GAME\\camera.dat");
    EXPECT_EQ(ReadFile(game + "Camera.DAT"), "replacement camera");
    EXPECT_EQ(NamesIn(game), kept);
    EXPECT_EQ(ReadFile(game + ".Camera.DAT.a1B2c"), "someone else's");
}

}  // namespace
}  // namespace platform
