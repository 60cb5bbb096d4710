#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestSupport.h"
#include "platform/Errors.h"
#include "platform/win32/Win32.h"

namespace platform {
namespace {

// The system may add the archive bit (Wine sets it on every file) and shows "normal" alone
// when nothing else is set; the tests look at the other bits.
uint32_t Bits(const std::string& path) {
    return ReadAttributes(path) & ~(kAttrArchive | kAttrNormal);
}

std::set<std::string> Sorted(const std::vector<std::string>& names) {
    return {names.begin(), names.end()};
}

class Win32FileSystemTest : public ::testing::Test {
protected:
    std::string In(const std::string& name) const { return temp_ / name; }
    // Everything in the folder, hidden and system files and folders included.
    std::set<std::string> Everything() const {
        return Sorted(ListEntries(temp_ / "*", kAttrHidden | kAttrSystem | kAttrDirectory));
    }

    TempFolder temp_;
};

TEST_F(Win32FileSystemTest, AttributesAreWrittenAndReadBack) {
    const std::string file = WriteFile(In("camera.dat"), "x");
    for (const uint32_t word :
         {kAttrReadOnly, kAttrHidden, kAttrSystem, kAttrHidden | kAttrSystem | kAttrReadOnly}) {
        ASSERT_TRUE(WriteAttributes(file, word)) << word;
        EXPECT_EQ(Bits(file), word);
    }
    ASSERT_TRUE(WriteAttributes(file, kAttrNormal));
    EXPECT_EQ(Bits(file), 0u);
    EXPECT_NE(ReadAttributes(temp_.path()) & kAttrDirectory, 0u);

    EXPECT_EQ(ReadAttributes(In("missing.dat")), kInvalidAttributes);
    EXPECT_FALSE(WriteAttributes(In("missing.dat"), kAttrHidden));
}

// Short names are the system's own (hashed under Wine), so the test asks what it can check:
// an 8.3 last component that names the same file.
TEST_F(Win32FileSystemTest, ShortFormNamesTheSameFile) {
    const std::string file = WriteFile(In("A rather long camera name.camera"), "content");
    const std::optional<std::string> shortForm = ShortForm(file);
    ASSERT_TRUE(shortForm);
    const std::string name = shortForm->substr(shortForm->find_last_of('\\') + 1);
    EXPECT_EQ(name.find(' '), std::string::npos) << name;
    const size_t dot = name.find('.');
    EXPECT_LE(dot, 8u) << name;
    EXPECT_LE(name.size() - dot, 4u) << name;
    EXPECT_EQ(ReadFile(*shortForm), "content");

    EXPECT_FALSE(ShortForm(In("missing.camera")));
}

TEST_F(Win32FileSystemTest, ListingsFilterByTheMask) {
    WriteFile(In("a.cam"), "");
    WriteFile(In("B.CAM"), "");
    WriteFile(In("notes.txt"), "");
    ASSERT_TRUE(WriteAttributes(WriteFile(In("hidden.cam"), ""), kAttrHidden));
    ASSERT_TRUE(WriteAttributes(WriteFile(In("system.cam"), ""), kAttrSystem));
    MakeFolder(In("folder.cam"));

    const struct {
        uint32_t mask;
        std::set<std::string> names;
    } cases[] = {
        {0, {"a.cam", "B.CAM"}},
        {kAttrHidden, {"a.cam", "B.CAM", "hidden.cam"}},
        {kAttrSystem, {"a.cam", "B.CAM", "system.cam"}},
        {kAttrDirectory, {"a.cam", "B.CAM", "folder.cam"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sorted(ListEntries(In("*.cam"), c.mask)), c.names) << c.mask;
    }
    EXPECT_EQ(Sorted(ListEntries(In("b.cam"), 0)), std::set<std::string>{"B.CAM"});
    EXPECT_TRUE(ListEntries(In("missing\\*.cam"), 0).empty());
    EXPECT_TRUE(ListEntries(In("*.none"), 0).empty());
}

TEST_F(Win32FileSystemTest, ExistenceIsAListingOfExactlyThatPath) {
    WriteFile(In("fifa.exe"), "");
    ASSERT_TRUE(WriteAttributes(WriteFile(In("hidden.exe"), ""), kAttrHidden));
    MakeFolder(In("Game"));
    EXPECT_TRUE(FileExists(In("fifa.exe")));
    EXPECT_TRUE(FileExists(In("FIFA.EXE")));
    EXPECT_FALSE(FileExists(In("hidden.exe")));
    EXPECT_FALSE(FileExists(In("Game")));
    EXPECT_FALSE(FileExists(In("missing.exe")));
    EXPECT_FALSE(FileExists(In("missing\\fifa.exe")));
    EXPECT_FALSE(FileExists(""));
}

TEST_F(Win32FileSystemTest, CopyCreatesOrReplacesTheWholeTarget) {
    const std::string source = WriteFile(In("new.cam"), std::string(200000, 'N'));
    CopyFileOver(source, In("fresh.dat"));
    EXPECT_EQ(ReadFile(In("fresh.dat")), std::string(200000, 'N'));

    const std::string target = WriteFile(In("fifacamera.dat"), "old camera, longer than the new");
    ASSERT_TRUE(WriteAttributes(target, kAttrHidden));
    WriteFile(source, "new camera");
    CopyFileOver(source, target);
    EXPECT_EQ(ReadFile(target), "new camera");
    EXPECT_EQ(Bits(target), kAttrHidden);
    EXPECT_EQ(Everything(),
              (std::set<std::string>{".", "..", "new.cam", "fresh.dat", "fifacamera.dat"}));
}

// A failed copy says why and leaves the old target whole, with nothing left beside it.
TEST_F(Win32FileSystemTest, FailedCopiesKeepTheTargetAndLeaveNothingBehind) {
    const std::string source = WriteFile(In("new.cam"), "new camera");
    const std::string readOnly = WriteFile(In("readonly.dat"), "old");
    ASSERT_TRUE(WriteAttributes(readOnly, kAttrReadOnly));
    EXPECT_EQ(ErrorNumberOf([&] { CopyFileOver(source, readOnly); }), kErrPermissionDenied);
    EXPECT_EQ(ReadFile(readOnly), "old");

    const std::string inUse = WriteFile(In("inuse.dat"), "old");
    const HANDLE held = CreateFileA(inUse.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const int inUseError = ErrorNumberOf([&] { CopyFileOver(source, inUse); });
    CloseHandle(held);
    EXPECT_EQ(inUseError, kErrPermissionDenied);
    EXPECT_EQ(ReadFile(inUse), "old");

    EXPECT_EQ(ErrorNumberOf([&] { CopyFileOver(In("missing.cam"), In("target.dat")); }),
              kErrFileNotFound);
    EXPECT_NE(ErrorNumberOf([&] { CopyFileOver(source, In("missing\\target.dat")); }), 0);
    MakeFolder(In("folder.dat"));
    EXPECT_EQ(ErrorNumberOf([&] { CopyFileOver(source, In("folder.dat")); }), kErrPermissionDenied);

    EXPECT_EQ(Everything(), (std::set<std::string>{".", "..", "new.cam", "readonly.dat",
                                                   "inuse.dat", "folder.dat"}));
}

TEST_F(Win32FileSystemTest, FolderTreesAreCreatedWhole) {
    EXPECT_TRUE(CreateFolderTree(In("Game\\data\\camera")));
    EXPECT_NE(ReadAttributes(In("Game\\data\\camera")) & kAttrDirectory, 0u);
    EXPECT_TRUE(CreateFolderTree(In("Game\\data\\camera")));

    WriteFile(In("file"), "");
    EXPECT_FALSE(CreateFolderTree(In("file")));
    EXPECT_FALSE(CreateFolderTree(In("file\\below")));
    EXPECT_FALSE(CreateFolderTree(""));
}

TEST_F(Win32FileSystemTest, WildcardDeleteTakesEveryMatchingFile) {
    WriteFile(In("korvix1.log"), "");
    WriteFile(In("KORVIX_old.LOG"), "");
    ASSERT_TRUE(WriteAttributes(WriteFile(In("korvix_hidden.log"), ""), kAttrHidden));
    WriteFile(In("keep.log"), "");
    MakeFolder(In("korvix_folder.log"));

    EXPECT_EQ(DeleteMatching(In("korvix*.log")), 3);
    EXPECT_EQ(Everything(), (std::set<std::string>{".", "..", "keep.log", "korvix_folder.log"}));
    EXPECT_EQ(DeleteMatching(In("korvix*.log")), 0);
    EXPECT_EQ(DeleteMatching(In("missing\\*.log")), 0);

    // A file whose short name alone matches stays.
    const std::string longer = WriteFile(In("korvix_old.logfile"), "");
    const std::optional<std::string> shortForm = ShortForm(longer);
    ASSERT_TRUE(shortForm);
    const std::string shortName = shortForm->substr(shortForm->find_last_of('\\') + 1);
    const std::string pattern = shortName.substr(0, 2) + "*.log";
    ASSERT_FALSE(ListEntries(In(pattern), 0).empty()) << shortName;
    EXPECT_EQ(DeleteMatching(In(pattern)), 0);
    EXPECT_TRUE(FileExists(longer));
}

// A change through a link stays inside the folder only when the link leads inside it.
TEST_F(Win32FileSystemTest, OnlyLinksLeadingInsideStayInside) {
    const std::string game = MakeFolder(In("Game"));
    MakeFolder(In("Outside"));
    const std::string inside = WriteFile(In("Game\\archives.big"), "");
    const std::string outside = WriteFile(In("Outside\\data0.bh"), "");
    const std::string toInside = In("Game\\data0.big");
    const std::string toOutside = In("Game\\data0.bh");
    // Wine 8 reports success for links it does not make; such a system is passed over.
    const auto linked = [](const std::string& link, const std::string& target) {
        const bool made = CreateSymbolicLinkA(link.c_str(), target.c_str(), 0) != 0;
        const uint32_t word = ReadAttributes(link);
        return made && word != kInvalidAttributes && (word & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    };
    if (!linked(toInside, inside) || !linked(toOutside, outside)) {
        GTEST_SKIP() << "this system makes no symbolic links for this user";
    }
    EXPECT_TRUE(StaysInside(inside, game));
    EXPECT_TRUE(StaysInside(toInside, game));
    EXPECT_FALSE(StaysInside(toOutside, game));
    EXPECT_TRUE(StaysInside(In("Game\\missing.big"), game));
    DeleteFileA(outside.c_str());
    EXPECT_FALSE(StaysInside(toOutside, game));
}

}  // namespace
}  // namespace platform
