/*
 * Checks the attribute routines that pass four 16-bit flags (archive, hidden, read-only and
 * system), where only -1 means set. AttributeWord is tested on its own, as a mapping from flags to
 * an attribute word. SetFileAttribs and GetFileAttribs are tested on real files in a temporary
 * folder. Their effects are read through the platform attribute calls and the owner-write
 * permission bit. Cases that need hidden and system attributes run under a fixture that skips when
 * the file system keeps no extended attributes, and several tests check that the path variable
 * passed in comes back as written.
 */
#include "utilities/MATR.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "TestSupport.h"
#include "platform/FileSystem.h"

namespace {

namespace fs = std::filesystem;

// The four flags in the routines' order: archive, hidden, read-only, system.
using Flags = std::array<int16_t, 4>;

// Calls GetFileAttribs with flags that hold other values first, so that every flag the call
// leaves alone shows.
int16_t ReadFlags(std::string& path, Flags& flags) {
    // 5 is none of the values the routine writes, so a flag still at 5 afterwards shows one the
    // call skipped, and a missing path must turn all four to 0.
    flags = {5, 5, 5, 5};
    // The tests below expect 1 when the path names a file or folder and 0 when it is missing.
    return GetFileAttribs(path, flags[0], flags[1], flags[2], flags[3]);
}

// The read-only attribute shows up as the owner-write bit, so writability is judged from that bit
// alone.
bool OwnerMayWrite(const std::string& path) {
    return (fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
}

class FileAttribsTest : public ::testing::Test {
protected:
    // A fresh temporary folder for each test, holding every file the test makes.
    TempFolder folder;
};

// The hidden and system attributes live in extended attributes, which not every file system
// keeps; without them these tests are skipped.
class HiddenAndSystemAttribsTest : public FileAttribsTest {
protected:
    void SetUp() override {
        if (!KeepsExtendedAttributes(folder)) {
            GTEST_SKIP() << "the temporary folder's file system keeps no extended attributes";
        }
    }
};

// A flag counts only when it is exactly -1: an archive flag of 1 asks for no attribute.
TEST(AttributeWordTest, CountsOnlyFlagsOfMinusOne) {
    // Each row pairs four flags with the word they must map to. Alone, archive gives 32, hidden 2,
    // read-only 1 and system 4, and no flag of -1 gives 128. Worked: {2, -1, 0, -1} counts only
    // hidden and system, 2 + 4 = 6, and all four at -1 give 32 + 2 + 1 + 4 = 39.
    const struct {
        Flags flags;
        uint32_t word;
    } cases[] = {
        {{0, 0, 0, 0}, 128},  {{-1, -1, -1, -1}, 39}, {{1, 0, 0, 0}, 128}, {{-1, 0, 0, 0}, 32},
        {{0, -1, 0, 0}, 2},   {{0, 0, -1, 0}, 1},     {{0, 0, 0, -1}, 4},  {{1, 1, 1, 1}, 128},
        {{-1, 1, -2, 0}, 32}, {{2, -1, 0, -1}, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttributeWord(c.flags[0], c.flags[1], c.flags[2], c.flags[3]), c.word)
            << ::testing::PrintToString(c.flags);
    }
}

TEST_F(HiddenAndSystemAttribsTest, SetFileAttribsSetsTheAttributesOfExactlyMinusOneFlags) {
    struct SetCase {
        Flags flags;
        uint32_t word;  // as read back; every regular file reports the archive attribute
    };
    // Every file starts at word 7 (hidden 2 + read-only 1 + system 4), and all-zero flags clear it
    // to the archive bit alone, 32. Worked: {-1, -1, 0, -2} sets archive and hidden, 32 + 2 = 34,
    // with -2 counting as no flag.
    const SetCase cases[] = {
        {{0, 0, 0, 0}, 32},  {{-1, -1, -1, -1}, 39}, {{1, 0, 0, 0}, 32},  {{0, 1, 1, 1}, 32},
        {{0, -1, 0, 0}, 34}, {{0, 0, -1, 0}, 33},    {{0, 0, 0, -1}, 36}, {{-1, -1, 0, -2}, 34},
    };
    // A numbered file per case keeps each case away from the attributes another case left.
    int row = 0;
    for (const SetCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.flags));
        // Each file starts hidden, read-only and system, so that clearing shows too.
        const std::string path = WriteFile(folder / ("f" + std::to_string(row++)), "data");
        // Stops the case if the starting word cannot be written, since the read-back would then
        // prove nothing.
        ASSERT_TRUE(platform::WriteAttributes(path, 7));
        std::string variable = path;
        // Nonzero means success; a missing file gives 0, as a later test shows.
        EXPECT_NE(SetFileAttribs(variable, c.flags[0], c.flags[1], c.flags[2], c.flags[3]), 0);
        EXPECT_EQ(platform::ReadAttributes(path), c.word);
        EXPECT_EQ(variable, path);
    }
}

TEST_F(FileAttribsTest, SetFileAttribsWithFourZerosMakesAReadOnlyFileWritable) {
    std::string path = WriteFile(folder / "data0.bh", "data");
    // Owner, group and others may only read, so the file starts read-only.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_NE(SetFileAttribs(path, 0, 0, 0, 0), 0);
    EXPECT_TRUE(OwnerMayWrite(path));
    // A read-only flag of -1 takes the owner's write right away again.
    EXPECT_NE(SetFileAttribs(path, 0, 0, -1, 0), 0);
    EXPECT_FALSE(OwnerMayWrite(path));
}

TEST_F(FileAttribsTest, SetFileAttribsGivesZeroForAMissingFileAndMakesNone) {
    std::string path = folder / "missing.bh";
    EXPECT_EQ(SetFileAttribs(path, 0, 0, 0, 0), 0);
    // Setting attributes must not create the missing file.
    EXPECT_FALSE(PathExists(folder / "missing.bh"));
}

TEST_F(FileAttribsTest, GetFileAttribsReadsPlainFilesAndFolders) {
    struct GetCase {
        std::string path;
        Flags flags;
    };
    const std::string readOnly = WriteFile(folder / "readonly.txt", "");
    // Taking the owner's write right makes the file read-only as the routines see it.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::remove);
    // Plain files report archive set and folders report it clear. The folder whose name starts
    // with a dot is expected to report hidden with no extended attribute written.
    const GetCase cases[] = {
        {WriteFile(folder / "plain.txt", ""), {-1, 0, 0, 0}},
        {readOnly, {-1, 0, -1, 0}},
        {MakeFolder(folder / "folder"), {0, 0, 0, 0}},
        {MakeFolder(folder / ".hidden"), {0, -1, 0, 0}},
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.path);
        std::string path = c.path;
        Flags flags{};
        EXPECT_EQ(ReadFlags(path, flags), 1);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(path, c.path);
    }
}

TEST_F(HiddenAndSystemAttribsTest, GetFileAttribsReadsHiddenAndSystemAttributes) {
    struct GetCase {
        uint32_t word;
        Flags flags;
    };
    // Each written word maps back: 128 gives archive alone, each of 2, 1 and 4 adds its own flag
    // to archive, and 7 sets all four.
    const GetCase cases[] = {
        {128, {-1, 0, 0, 0}}, {2, {-1, -1, 0, 0}},   {1, {-1, 0, -1, 0}},
        {4, {-1, 0, 0, -1}},  {7, {-1, -1, -1, -1}},
    };
    int row = 0;
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.word);
        std::string path = WriteFile(folder / ("f" + std::to_string(row++)), "");
        ASSERT_TRUE(platform::WriteAttributes(path, c.word));
        Flags flags{};
        EXPECT_EQ(ReadFlags(path, flags), 1);
        EXPECT_EQ(flags, c.flags);
    }
}

TEST_F(FileAttribsTest, GetFileAttribsClearsTheFlagsForAMissingPath) {
    std::string path = folder / "missing.bh";
    Flags flags{};
    // A missing path gives 0 and must also replace the 5s that ReadFlags put in with zeros.
    EXPECT_EQ(ReadFlags(path, flags), 0);
    EXPECT_EQ(flags, (Flags{0, 0, 0, 0}));
}

TEST_F(FileAttribsTest, TakePathsAsTheWindowsFormThemAndLeaveThemAsWritten) {
    MakeFolder(folder / "Game");
    const std::string file = WriteFile(folder / "Game/data0.bh", "");
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
    // Backslashes and upper case must reach Game/data0.bh as a Windows path would, for reading the
    // read-only flag and for clearing it again.
    const std::string written = folder.path() + "\\GAME\\DATA0.BH";
    std::string path = written;
    Flags flags{};
    EXPECT_EQ(ReadFlags(path, flags), 1);
    EXPECT_EQ(flags, (Flags{-1, 0, -1, 0}));
    EXPECT_EQ(path, written);
    EXPECT_NE(SetFileAttribs(path, 0, 0, 0, 0), 0);
    EXPECT_TRUE(OwnerMayWrite(file));
    EXPECT_EQ(path, written);
}

}  // namespace
