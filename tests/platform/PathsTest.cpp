#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "TestSupport.h"

namespace platform {
namespace {

// A game folder as a Wine prefix holds it, with letter cases that differ from the ones the
// program writes.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeFolder(temp_ / "FIFA 11");
        MakeFolder(temp_ / "FIFA 11/Game");
        MakeFolder(temp_ / "FIFA 11/Game/data");
        WriteFile(temp_ / "FIFA 11/Game/data0.bh", "");
    }

    std::string Root() const { return temp_.path(); }

    TempFolder temp_;
};

TEST_F(PathsTest, ResolvesEachComponentIgnoringCase) {
    const std::string root = Root();
    const struct {
        std::string text;
        std::string native;
    } cases[] = {
        {root + "/FIFA 11/Game/data0.bh", root + "/FIFA 11/Game/data0.bh"},
        {root + "\\fifa 11\\GAME\\DATA0.BH", root + "/FIFA 11/Game/data0.bh"},
        {root + "/fifa 11/game/", root + "/FIFA 11/Game/"},
        {root + "//fifa 11\\\\game", root + "/FIFA 11/Game"},
        // Once a component is missing, the rest stays as written.
        {root + "/fifa 11/GAME/Camera/DATA", root + "/FIFA 11/Game/Camera/DATA"},
        {root + "/fifa 11/nothing/game", root + "/FIFA 11/nothing/game"},
        // A file is no folder: nothing is looked up below it.
        {root + "/fifa 11/game/DATA0.BH/x", root + "/FIFA 11/Game/data0.bh/x"},
        {root + "/fifa 11/game/../GAME/data0.bh", root + "/FIFA 11/Game/../Game/data0.bh"},
        {root + "/./FIFA 11", root + "/./FIFA 11"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NativePath(c.text), c.native) << c.text;
    }
}

// On Linux a backslash may be part of a name: a text that names such an entry as given is
// taken as it is before it is split at backslashes.
TEST_F(PathsTest, ANameWithABackslashIsUsedAsGiven) {
    const std::string root = Root();
    MakeFolder(temp_ / "FIFA 11/QALV");
    MakeFolder(temp_ / "FIFA 11/QALV/C\\ms");
    WriteFile(temp_ / "FIFA 11/QALV/C\\ms/eas.cam", "");
    MakeFolder(temp_ / "FIFA 11/QALV/C");
    MakeFolder(temp_ / "FIFA 11/QALV/C/ms");
    const struct {
        std::string text;
        std::string native;
    } cases[] = {
        {root + "/FIFA 11/QALV/C\\ms\\eas.cam", root + "/FIFA 11/QALV/C\\ms/eas.cam"},
        {root + "/FIFA 11/QALV/C\\ms", root + "/FIFA 11/QALV/C\\ms"},
        {root + "/FIFA 11/QALV/C\\ms\\", root + "/FIFA 11/QALV/C\\ms/"},
        {root + "\\fifa 11\\qalv\\C\\ms\\eas.cam", root + "/FIFA 11/QALV/C\\ms/eas.cam"},
        // Without an entry of that name the text splits at every backslash.
        {root + "/FIFA 11/QALV/c\\MS", root + "/FIFA 11/QALV/C/ms"},
        {root + "/FIFA 11\\Game\\data0.bh", root + "/FIFA 11/Game/data0.bh"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NativePath(c.text), c.native) << c.text;
    }
}

TEST_F(PathsTest, RootEmptyAndRelativeTexts) {
    EXPECT_EQ(NativePath(""), "");
    EXPECT_EQ(NativePath("\\"), "/");
    EXPECT_EQ(NativePath("/"), "/");

    const ScopedCurrentFolder inRoot(Root());
    EXPECT_EQ(NativePath("fifa 11\\game\\DATA0.bh"), "FIFA 11/Game/data0.bh");
    EXPECT_EQ(NativePath("missing\\Game"), "missing/Game");
}

TEST_F(PathsTest, ExactNameWinsAndCaseTwinsResolveInSortedOrder) {
    MakeFolder(temp_ / "twins");
    for (const char* name : {"abc", "aBc", "ABC", "Abc", "abC"}) {
        WriteFile(temp_ / "twins" + "/" + name, "");
    }
    EXPECT_EQ(NativePath(Root() + "/twins/aBc"), Root() + "/twins/aBc");
    EXPECT_EQ(NativePath(Root() + "/TWINS/abC"), Root() + "/twins/abC");
    EXPECT_EQ(NativePath(Root() + "/twins/ABc"), Root() + "/twins/ABC");
}

// A Wine prefix of the test's own, named by WINEPREFIX, with a game folder on its drive C:
// and a link from C: to the test's temporary folder.
class DrivePathsTest : public PathsTest {
protected:
    void SetUp() override {
        PathsTest::SetUp();
        MakeFolder(prefix_);
        MakeFolder(prefix_ + "/dosdevices");
        ASSERT_EQ(symlink("../drive_c", (prefix_ + "/dosdevices/c:").c_str()), 0);
        ASSERT_EQ(symlink("/", (prefix_ + "/dosdevices/z:").c_str()), 0);
        MakeFolder(prefix_ + "/drive_c");
        MakeFolder(prefix_ + "/drive_c/FIFA 11");
        MakeFolder(prefix_ + "/drive_c/FIFA 11/Game");
        WriteFile(prefix_ + "/drive_c/FIFA 11/Game/data0.bh", "");
        ASSERT_EQ(symlink(Root().c_str(), (prefix_ + "/drive_c/outside").c_str()), 0);
    }

    std::string DriveC() const { return prefix_ + "/dosdevices/c:"; }

    const std::string prefix_ = temp_ / "prefix";
    const ScopedEnv chosen_{"WINEPREFIX", prefix_};
};

// A drive letter leads through the prefix's dosdevices link for it: the prefix named by
// WINEPREFIX, else (for this test program, which lies in no prefix) Wine's default ~/.wine.
TEST_F(DrivePathsTest, DriveLettersLeadThroughThePrefix) {
    std::string rootAsWindows = Root();
    std::replace(rootAsWindows.begin(), rootAsWindows.end(), '/', '\\');
    const struct {
        std::string text;
        std::string native;
        bool exists;
    } cases[] = {
        {"C:\\fifa 11\\GAME\\DATA0.BH", DriveC() + "/FIFA 11/Game/data0.bh", true},
        {"c:/FIFA 11/game/", DriveC() + "/FIFA 11/Game/", true},
        {"C:FIFA 11", DriveC() + "/FIFA 11", true},
        {"C:\\", DriveC() + "/", true},
        {"Z:" + rootAsWindows + "\\fifa 11\\game\\data0.bh",
         prefix_ + "/dosdevices/z:" + Root() + "/FIFA 11/Game/data0.bh", true},
        // A letter without a link leads nowhere.
        {"d:\\FIFA 11\\", prefix_ + "/dosdevices/d:/FIFA 11/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NativePath(c.text), c.native) << c.text;
        EXPECT_EQ(PathExists(NativePath(c.text)), c.exists) << c.text;
    }

    const ScopedEnv none("WINEPREFIX", std::nullopt);
    const ScopedEnv home("HOME", temp_ / "home");
    EXPECT_EQ(NativePath("C:\\FIFA 11\\"), temp_ / "home/.wine/dosdevices/c:/FIFA 11/");
}

// As on Windows, "." and ".." in a drive path are read from the text alone, and ".." never
// climbs above the drive's root: not out of the prefix through the drive's link, nor out of
// a linked folder into the folder above the link's target.
TEST_F(DrivePathsTest, DotDotStaysOnTheDrive) {
    MakeFolder(temp_ / "L");
    MakeFolder(temp_ / "L/base");
    MakeFolder(temp_ / "L/base/FIFA 11");
    const struct {
        std::string text;
        std::string native;
        bool exists;
    } cases[] = {
        {"C:\\..\\..\\L\\base\\FIFA 11\\", DriveC() + "/L/base/FIFA 11/", false},
        {"C:\\..\\FIFA 11\\Game\\data0.bh", DriveC() + "/FIFA 11/Game/data0.bh", true},
        {"c:/../../..", DriveC(), true},
        {"C:\\..\\", DriveC() + "/", true},
        {"C:..\\fifa 11", DriveC() + "/FIFA 11", true},
        {"C:\\FIFA 11\\Game\\..\\..\\fifa 11\\game\\DATA0.BH", DriveC() + "/FIFA 11/Game/data0.bh",
         true},
        {"C:\\FIFA 11\\.\\Game\\.\\", DriveC() + "/FIFA 11/Game/", true},
        {"C:\\FIFA 11\\nothing\\..\\GAME", DriveC() + "/FIFA 11/Game", true},
        {"C:\\outside\\FIFA 11\\..\\..\\FIFA 11\\Game", DriveC() + "/FIFA 11/Game", true},
        {"C:\\outside\\FIFA 11\\..\\L\\BASE", DriveC() + "/outside/L/base", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NativePath(c.text), c.native) << c.text;
        EXPECT_EQ(PathExists(NativePath(c.text)), c.exists) << c.text;
    }
}

TEST(SplitPathTest, SplitsAtTheLastSeparatorOfEitherKind) {
    const struct {
        const char* text;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\FIFA 11\\Game\\data0.bh", "C:\\FIFA 11\\Game\\", "data0.bh"},
        {"/games/FIFA 11/Game\\camera.dat", "/games/FIFA 11/Game\\", "camera.dat"},
        {"Game\\data/korvix*.log", "Game\\data/", "korvix*.log"},
        {"data0.bh", "", "data0.bh"},
        {"Game\\", "Game\\", ""},
        {"/", "/", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const PathParts parts = SplitPath(c.text);
        EXPECT_EQ(parts.folder, c.folder) << c.text;
        EXPECT_EQ(parts.name, c.name) << c.text;
    }
}

}  // namespace
}  // namespace platform
