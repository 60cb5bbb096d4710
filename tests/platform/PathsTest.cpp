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

// A drive letter leads through the prefix's dosdevices link for it: the prefix named by
// WINEPREFIX, else (for this test program, which lies in no prefix) Wine's default ~/.wine.
TEST_F(PathsTest, DriveLettersLeadThroughThePrefix) {
    const std::string prefix = MakeFolder(temp_ / "prefix");
    MakeFolder(prefix + "/dosdevices");
    ASSERT_EQ(symlink("../drive_c", (prefix + "/dosdevices/c:").c_str()), 0);
    ASSERT_EQ(symlink("/", (prefix + "/dosdevices/z:").c_str()), 0);
    MakeFolder(prefix + "/drive_c");
    MakeFolder(prefix + "/drive_c/FIFA 11");
    MakeFolder(prefix + "/drive_c/FIFA 11/Game");
    WriteFile(prefix + "/drive_c/FIFA 11/Game/data0.bh", "");
    const std::string driveC = prefix + "/dosdevices/c:";
    std::string rootAsWindows = Root();
    std::replace(rootAsWindows.begin(), rootAsWindows.end(), '/', '\\');

    const ScopedEnv chosen("WINEPREFIX", prefix);
    const struct {
        std::string text;
        std::string native;
        bool exists;
    } cases[] = {
        {"C:\\fifa 11\\GAME\\DATA0.BH", driveC + "/FIFA 11/Game/data0.bh", true},
        {"c:/FIFA 11/game/", driveC + "/FIFA 11/Game/", true},
        {"C:FIFA 11", driveC + "/FIFA 11", true},
        {"C:\\", driveC + "/", true},
        {"Z:" + rootAsWindows + "\\fifa 11\\game\\data0.bh",
         prefix + "/dosdevices/z:" + Root() + "/FIFA 11/Game/data0.bh", true},
        // A letter without a link leads nowhere.
        {"d:\\FIFA 11\\", prefix + "/dosdevices/d:/FIFA 11/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NativePath(c.text), c.native) << c.text;
        EXPECT_EQ(PathExists(NativePath(c.text)), c.exists) << c.text;
    }

    const ScopedEnv none("WINEPREFIX", std::nullopt);
    const ScopedEnv home("HOME", temp_ / "home");
    EXPECT_EQ(NativePath("C:\\FIFA 11\\"), temp_ / "home/.wine/dosdevices/c:/FIFA 11/");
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
