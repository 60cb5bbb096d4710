#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestSupport.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "platform/win32/FolderListing.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Errors.h"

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

// The listing's next entry comes from the system for the first `names - 1` requests; then the
// system fails as a network share gone in mid-listing does. A listing that asks again after the
// failure gets the end of the listing once the calls pass 100, so that a loop shows as
// extra calls, not as a test that never ends.
int listingCalls = 0;
int listingNames = 0;
BOOL WINAPI FailingFindNext(HANDLE search, WIN32_FIND_DATAW* entry) {
    ++listingCalls;
    if (listingCalls < listingNames) {
        return FindNextFileW(search, entry);
    }
    SetLastError(listingCalls > 100 ? ERROR_NO_MORE_FILES : ERROR_NETNAME_DELETED);
    return FALSE;
}

// Puts the failing listing in the system's place for one scope.
class ScopedFailingListing {
public:
    explicit ScopedFailingListing(int names) : system_(win32::findNextEntry) {
        listingCalls = 0;
        listingNames = names;
        win32::findNextEntry = &FailingFindNext;
    }
    ~ScopedFailingListing() { win32::findNextEntry = system_; }
    ScopedFailingListing(const ScopedFailingListing&) = delete;
    ScopedFailingListing& operator=(const ScopedFailingListing&) = delete;

private:
    win32::FindNextEntry system_;
};

// A listing that the system breaks off ends there and hands the system's error on with its
// number and description; the wildcard delete, which lists first, passes it on and deletes
// nothing, and the existence test of a pattern counts it as missing.
TEST_F(Win32FileSystemTest, AListingThatFailsMidwayEndsWithTheSystemsError) {
    for (const char* name : {"korvix1.log", "korvix2.log", "korvix3.log"}) {
        WriteFile(In(name), "");
    }
    const RuntimeError expected = win32::ErrorFromSystemCode(ERROR_NETNAME_DELETED);
    for (const int names : {1, 2}) {
        SCOPED_TRACE(names);
        const ScopedFailingListing failing(names);
        EXPECT_EQ(ErrorNumberOf([&] { ListEntries(In("*.log"), 0); }), expected.number());
        EXPECT_EQ(listingCalls, names);
        EXPECT_EQ(ErrorTextOf([&] { ListEntries(In("*.log"), 0); }), expected.description());
        EXPECT_EQ(ErrorNumberOf([&] { DeleteMatching(In("korvix*.log")); }), expected.number());
        EXPECT_FALSE(FileExists(In("korvix*.log")));
        // The existence test of one name asks for that name alone and reads no listing on.
        const int calls = listingCalls;
        EXPECT_TRUE(FileExists(In("KORVIX2.LOG")));
        EXPECT_EQ(listingCalls, calls);
    }
    EXPECT_EQ(Sorted(ListEntries(In("*.log"), 0)),
              (std::set<std::string>{"korvix1.log", "korvix2.log", "korvix3.log"}));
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
    EXPECT_TRUE(CreateFolderTree(0, In("Game\\data\\camera")));
    EXPECT_NE(ReadAttributes(In("Game\\data\\camera")) & kAttrDirectory, 0u);
    EXPECT_TRUE(CreateFolderTree(0, In("Game\\data\\camera")));

    WriteFile(In("file"), "");
    EXPECT_FALSE(CreateFolderTree(0, In("file")));
    EXPECT_FALSE(CreateFolderTree(0, In("file\\below")));
    EXPECT_FALSE(CreateFolderTree(0, ""));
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

// A name that the system code page cannot hold is acted on as it is, never as its nearest
// fit: the game folder "Łódź" has the decoy "Lódz" beside it, which is what the code page
// makes of its name, and nothing ever reaches the decoy.
TEST_F(Win32FileSystemTest, NamesOutsideTheCodePageAreActedOnExactly) {
    const std::string name = "\xC5\x81\xC3\xB3\x64\xC5\xBA";  // Łódź
    const std::string nearest = "L\xC3\xB3\x64z";             // Lódz
    ASSERT_EQ(FromSystemCodePage(ToSystemCodePage(name)), nearest);
    const std::string game = MakeFolder(In(name)) + "\\";
    const std::string decoy = MakeFolder(In(nearest)) + "\\";
    for (const char* file : {"fifa.exe", "data0.bh", "korvix1.log"}) {
        WriteFile(decoy + file, "decoy");
    }
    EXPECT_FALSE(FileExists(game + "fifa.exe"));
    EXPECT_FALSE(FileExists(game + "fifa.*"));
    EXPECT_EQ(ReadAttributes(game + "data0.bh"), kInvalidAttributes);
    EXPECT_FALSE(WriteAttributes(game + "data0.bh", kAttrHidden));
    EXPECT_TRUE(ListEntries(game + "*", 0).empty());
    EXPECT_EQ(DeleteMatching(game + "korvix*.log"), 0);
    EXPECT_FALSE(ShortForm(game + "fifa.exe"));
    EXPECT_THROW(ReadRegularFile(game + "fifa.exe", 1024), RuntimeError);

    for (const char* file : {"fifa.exe", "data0.bh", "korvix1.log"}) {
        WriteFile(game + file, "game");
    }
    EXPECT_TRUE(FileExists(game + "fifa.exe"));
    EXPECT_TRUE(FileExists(game + "fifa.*"));
    ASSERT_TRUE(WriteAttributes(game + "data0.bh", kAttrHidden));
    EXPECT_EQ(Bits(game + "data0.bh"), kAttrHidden);
    EXPECT_TRUE(StaysInside(game + "data0.bh", game));
    EXPECT_FALSE(StaysInside(decoy + "data0.bh", game));
    EXPECT_TRUE(CreateFolderTree(0, game + "data\\camera\\"));
    const std::string source = WriteFile(In("new.cam"), "new camera");
    CopyFileOver(source, game + "data\\camera\\fifacamera.dat");
    EXPECT_EQ(ReadFile(game + "data\\camera\\fifacamera.dat"), "new camera");
    EXPECT_EQ(DeleteMatching(game + "korvix*.log"), 1);
    ASSERT_TRUE(ShortForm(game + "fifa.exe"));
    EXPECT_EQ(ReadFile(*ShortForm(game + "fifa.exe")), "game");
    WriteRegularFile(game + "notes.txt", "notes", false);
    EXPECT_EQ(ReadRegularFile(game + "notes.txt", 1024).size(), 5u);

    EXPECT_EQ(Sorted(ListEntries(In("*"), kAttrDirectory)),
              (std::set<std::string>{".", "..", name, nearest, "new.cam"}));
    EXPECT_EQ(Sorted(ListEntries(game + "*", kAttrHidden | kAttrDirectory)),
              (std::set<std::string>{".", "..", "fifa.exe", "data0.bh", "data", "notes.txt"}));
    EXPECT_EQ(Sorted(ListEntries(decoy + "*", kAttrHidden | kAttrDirectory)),
              (std::set<std::string>{".", "..", "fifa.exe", "data0.bh", "korvix1.log"}));
    EXPECT_EQ(Bits(decoy + "data0.bh"), 0u);
    EXPECT_EQ(ReadFile(decoy + "fifa.exe"), "decoy");
}

}  // namespace
}  // namespace platform
