#include <gtest/gtest.h>

#include <filesystem>

#include "SymbolicLinks.h"
#include "TestSupport.h"
#include "platform/FileSystem.h"

namespace platform {
namespace {

// A game folder with two plain files, a folder beside it with a file of its own, and links
// in the game folder that lead inside it or out of it, directly, relatively or in a chain.
// The program names the folder "GAME" while it is "Game" on disk.
class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeFolder(temp_ / "Game");
        MakeFolder(temp_ / "Game" + kSeparator + "sub");
        WriteFile(temp_ / "Game" + kSeparator + "data0.bh", "");
        WriteFile(temp_ / "Game" + kSeparator + "data1.bh", "");
        MakeFolder(temp_ / "outside");
        WriteFile(temp_ / "outside" + kSeparator + "data0.bh", "");
        const struct {
            std::string target;
            std::string name;
        } links[] = {
            {"data0.bh", "inside.bh"},
            {"sub/../data1.bh", "roundabout.bh"},
            {temp_ / "outside" + kSeparator + "data0.bh", "outside.bh"},
            {"../outside/data0.bh", "relative.bh"},
            {"outside.bh", "chain.bh"},
            {"missing.bh", "dangling.bh"},
        };
        // The dangling link leads to a file that is there while the link is made.
        WriteFile(Game("missing.bh"), "");
        for (const auto& link : links) {
            if (!MakeSymbolicLink(link.target, Game(link.name))) {
                GTEST_SKIP() << "this system makes no symbolic links for this user";
            }
        }
        ASSERT_TRUE(std::filesystem::remove(PathOf(Game("missing.bh"))));
        if (!MakeSymbolicLink(temp_ / "Game", temp_ / "linked game")) {
            GTEST_SKIP() << "this system makes no symbolic links for this user";
        }
    }

    std::string Game(const std::string& name) const { return temp_ / "Game" + kSeparator + name; }
    // The game folder as the program writes it.
    std::string Windows(const std::string& name) const { return temp_.path() + "\\GAME\\" + name; }

    TempFolderWithLinks temp_;
};

// A change through a link stays inside the folder only when the link, every link followed,
// leads inside it; where the folder itself is reached through a link, inside is inside the
// folder it leads to.
TEST_F(LinksTest, OnlyLinksLeadingInsideStayInside) {
    const struct {
        std::string path;
        bool inside;
    } cases[] = {
        {Windows("DATA0.BH"), true},    {Windows("missing.bh"), true},
        {Windows("inside.bh"), true},   {Windows("roundabout.bh"), true},
        {Windows("outside.bh"), false}, {Windows("relative.bh"), false},
        {Windows("chain.bh"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StaysInside(c.path, temp_.path() + "\\GAME\\"), c.inside) << c.path;
    }
    const std::string linked = temp_ / "linked game";
    EXPECT_TRUE(StaysInside(linked + kSeparator + "inside.bh", linked + kSeparator));
    EXPECT_FALSE(StaysInside(linked + kSeparator + "outside.bh", linked));
}

// A link that leads nowhere is no way inside. Wine shows a Windows program no file at all
// there, so that nothing can be changed through it; a system that shows the link refuses it.
TEST_F(LinksTest, ALinkThatLeadsNowhereIsNoWayInside) {
    const std::string dangling = Windows("dangling.bh");
    const std::string game = temp_.path() + "\\GAME\\";
#ifdef _WIN32
    EXPECT_TRUE(ReadAttributes(dangling) == kInvalidAttributes || !StaysInside(dangling, game));
#else
    EXPECT_FALSE(StaysInside(dangling, game));
#endif
}

}  // namespace
}  // namespace platform
