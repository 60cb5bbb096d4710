/*
 * Checks the platform file functions against a temporary game folder named "Game" on disk that the
 * tests address as "GAME" in Windows-style paths. The functions covered are reading and writing
 * attributes (kept in mode bits and in an extended attribute), pattern listing with attribute
 * masks, file lookup, replacing copies, folder-tree creation, wildcard deletion and ShortForm. The
 * fixture rebuilds the folder for each test, and the helpers inspect results straight through the
 * system calls rather than through the functions under test. A replacement fsync lets one test
 * make folder syncs fail while file syncs still succeed.
 */
#include "platform/FileSystem.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <set>
#include <thread>

#include "TestSupport.h"
#include "platform/Errors.h"

// Folder syncs fail while this is set, as on a file system whose folders cannot be synced:
// this program's own fsync stands in for the system's and fails for folders.
static bool failFolderSyncs = false;

// Calls made by this program link to this fsync. It fails with EIO only while the flag is set and
// fstat reports a directory. Every other call goes to the raw syscall, which avoids calling this
// function again.
extern "C" int fsync(int fd) {
    struct stat info {};
    if (failFolderSyncs && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace platform {
namespace {

// The extended attribute in which the tests store an attribute word as text, such as "0x2".
constexpr const char* kDosAttribute = "user.DOSATTRIB";

// A failed ASSERT returns from this helper only, so the calling test goes on and fails at its next
// check.
void SetDosAttribute(const std::string& path, const std::string& value) {
    ASSERT_EQ(setxattr(path.c_str(), kDosAttribute, value.data(), value.size(), 0), 0) << path;
}

// Any getxattr failure gives nullopt, whether the attribute is absent or its value is larger than
// the 64-byte buffer.
std::optional<std::string> DosAttribute(const std::string& path) {
    char value[64];
    const ssize_t size = getxattr(path.c_str(), kDosAttribute, value, sizeof value);
    if (size < 0) {
        return std::nullopt;
    }
    return std::string(value, static_cast<size_t>(size));
}

// Keeps the permission, setuid, setgid and sticky bits. A path that cannot be stat'ed gives 0.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The mask admits hidden, system and folder entries, so every entry appears, "." and ".."
// included. The set makes the order of ListEntries irrelevant.
std::set<std::string> NamesIn(const std::string& folder) {
    const std::vector<std::string> names =
        ListEntries(folder + "/*", kAttrHidden | kAttrSystem | kAttrDirectory);
    return {names.begin(), names.end()};
}

// A game folder with plain, hidden, system and dot files and a sub folder; the program
// names it "GAME" while it is "Game" on disk.
class FileSystemTest : public ::testing::Test {
protected:
    // HID.txt and SYS.dat are hidden or system only through their stored words, and .hidden only
    // through its leading dot. The listing and lookup tests rely on exactly these three.
    void SetUp() override {
        MakeFolder(Game());
        MakeFolder(Game() + "/sub");
        WriteFile(Game() + "/data0.bh", "0");
        WriteFile(Game() + "/data1.bh", "1");
        WriteFile(Game() + "/Camera.DAT", "stock camera");
        WriteFile(Game() + "/.hidden", "");
        WriteFile(Game() + "/HID.txt", "");
        WriteFile(Game() + "/SYS.dat", "");
        SetDosAttribute(Game() + "/HID.txt", "0x2");
        SetDosAttribute(Game() + "/SYS.dat", "0x4");
    }

    std::string Game() const { return temp_ / "Game"; }
    // The game folder as the program writes it.
    std::string Windows(const std::string& name) const { return temp_.path() + "\\GAME\\" + name; }

    TempFolder temp_;
};

// Shows that read-only is reported only when no class has write permission: 0464 and 0446 are not
// read-only. A stored word is read as hexadecimal, upper-case prefix included, and bits other than
// hidden and system are ignored. Binary or word-like values give no bits. A dot name is hidden
// unless a stored word is present, and "0x0" or "0x4" overrides the dot.
TEST_F(FileSystemTest, ReadAttributesAsWineReportsThem) {
    const struct {
        const char* name;
        bool folder;
        mode_t mode;
        std::optional<std::string> stored;
        uint32_t word;
    } cases[] = {
        {"plain", false, 0644, std::nullopt, kAttrArchive},
        {"folder", true, 0755, std::nullopt, kAttrDirectory},
        {"readonly", false, 0444, std::nullopt, kAttrArchive | kAttrReadOnly},
        {"readonly folder", true, 0555, std::nullopt, kAttrDirectory | kAttrReadOnly},
        {"group writable only", false, 0464, std::nullopt, kAttrArchive},
        {"others writable only", false, 0446, std::nullopt, kAttrArchive},
        {"hidden", false, 0644, "0x2", kAttrArchive | kAttrHidden},
        {"system", false, 0644, "0x4", kAttrArchive | kAttrSystem},
        {"both with NUL", false, 0644, std::string("0x6\0", 4), kAttrArchive | 6},
        {"other bits", false, 0644, "0x22", kAttrArchive | kAttrHidden},
        {"upper case", false, 0644, "0X4", kAttrArchive | kAttrSystem},
        {"hidden folder", true, 0755, "0x2", kAttrDirectory | kAttrHidden},
        {"binary", false, 0644, std::string("\x03\x00\x04\x00\x04\x00\x00\x00", 8), kAttrArchive},
        {"text", false, 0644, "hidden", kAttrArchive},
        {".dotfile", false, 0644, std::nullopt, kAttrArchive | kAttrHidden},
        {".dotfolder", true, 0755, std::nullopt, kAttrDirectory | kAttrHidden},
        {".shown", false, 0644, "0x0", kAttrArchive},
        {".shown folder", true, 0755, "0x0", kAttrDirectory},
        {".system", false, 0644, "0x4", kAttrArchive | kAttrSystem},
    };
    // The attribute is stored before chmod, so setxattr runs while the entry is still writable,
    // including for the 0444 and 0555 cases.
    for (const auto& c : cases) {
        const std::string path = temp_ / c.name;
        if (c.folder) {
            MakeFolder(path);
        } else {
            WriteFile(path, "x");
        }
        if (c.stored) {
            SetDosAttribute(path, *c.stored);
        }
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        EXPECT_EQ(ReadAttributes(path), c.word) << c.name;
    }
    // The lookup ignores case: "hid.TXT" under "GAME" reaches Game/HID.txt.
    EXPECT_EQ(ReadAttributes(Windows("hid.TXT")), kAttrArchive | kAttrHidden);
    EXPECT_EQ(ReadAttributes(temp_ / "missing"), kInvalidAttributes);
}

// Each round starts from mode 0666 with "0x6" stored, so every expectation shows what the write
// changed. Read-only drops all write bits (0666 to 0444). A word without hidden or system removes
// the stored attribute entirely. Archive and normal count as nothing.
TEST_F(FileSystemTest, WrittenAttributesReadBack) {
    const struct {
        uint32_t written;
        uint32_t read;
        mode_t mode;
        std::optional<std::string> stored;
    } cases[] = {
        {kAttrReadOnly, kAttrArchive | kAttrReadOnly, 0444, std::nullopt},
        {kAttrHidden, kAttrArchive | kAttrHidden, 0666, "0x2"},
        {kAttrSystem, kAttrArchive | kAttrSystem, 0666, "0x4"},
        {kAttrHidden | kAttrSystem | kAttrReadOnly, kAttrArchive | 7, 0444, "0x6"},
        {kAttrArchive, kAttrArchive, 0666, std::nullopt},
        {kAttrNormal, kAttrArchive, 0666, std::nullopt},
        {0, kAttrArchive, 0666, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string path = Game() + "/target";
        WriteFile(path, "x");
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        SetDosAttribute(path, "0x6");
        EXPECT_TRUE(WriteAttributes(Windows("TARGET"), c.written)) << c.written;
        EXPECT_EQ(ReadAttributes(path), c.read) << c.written;
        EXPECT_EQ(ModeOf(path), c.mode) << c.written;
        EXPECT_EQ(DosAttribute(path), c.stored) << c.written;
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        ASSERT_EQ(unlink(path.c_str()), 0);
    }
}

// Clearing read-only restores only the owner's write bit: 0440 becomes 0640, and the group stays
// without write.
TEST_F(FileSystemTest, ClearingReadOnlyGivesTheOwnerWriteBack) {
    const std::string path = Game() + "/data0.bh";
    ASSERT_EQ(chmod(path.c_str(), 0440), 0);
    EXPECT_TRUE(WriteAttributes(path, kAttrNormal));
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(ReadAttributes(path), kAttrArchive);
}

// The file is made by the unprivileged user in a folder opened to all with 0777. Adding and then
// removing hidden while it is read-only must still succeed and read back.
TEST_F(FileSystemTest, HiddenChangesOnAReadOnlyFileOfAnOrdinaryUser) {
    const std::string shared = temp_ / "shared";
    MakeFolder(shared);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    const ScopedUnprivileged user(temp_);
    const std::string path = shared + "/own";
    WriteFile(path, "x");
    ASSERT_TRUE(WriteAttributes(path, kAttrReadOnly));
    EXPECT_TRUE(WriteAttributes(path, kAttrReadOnly | kAttrHidden));
    EXPECT_EQ(ReadAttributes(path), kAttrArchive | kAttrReadOnly | kAttrHidden);
    EXPECT_TRUE(WriteAttributes(path, kAttrReadOnly));
    EXPECT_EQ(ReadAttributes(path), kAttrArchive | kAttrReadOnly);
}

// A refused write must not create the path as a side effect.
TEST_F(FileSystemTest, WriteAttributesRefusesAMissingPath) {
    EXPECT_FALSE(WriteAttributes(temp_ / "missing", kAttrHidden));
    EXPECT_FALSE(PathExists(temp_ / "missing"));
}

// A dot-file is hidden until its stored word says otherwise: clearing hidden stores "0x0".
TEST_F(FileSystemTest, ADotFileIsShownAndHiddenByItsStoredWord) {
    const std::string path = Game() + "/.hidden";
    EXPECT_TRUE(WriteAttributes(path, kAttrNormal));
    EXPECT_EQ(ReadAttributes(path), kAttrArchive);
    EXPECT_EQ(DosAttribute(path), "0x0");
    EXPECT_TRUE(WriteAttributes(path, kAttrHidden));
    EXPECT_EQ(ReadAttributes(path), kAttrArchive | kAttrHidden);
    EXPECT_TRUE(WriteAttributes(path, kAttrSystem));
    EXPECT_EQ(ReadAttributes(path), kAttrArchive | kAttrSystem);
}

// A folder never becomes unwritable: the read-only attribute is ignored for folders.
TEST_F(FileSystemTest, AFolderStaysWritable) {
    // The folder is set to 0755 first, so the unchanged mode proves read-only touched no bit,
    // while hidden is still kept.
    const std::string folder = Game() + "/sub";
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    EXPECT_TRUE(WriteAttributes(Windows("SUB"), kAttrReadOnly | kAttrHidden));
    EXPECT_EQ(ModeOf(folder), 0755u);
    EXPECT_EQ(ReadAttributes(folder), kAttrDirectory | kAttrHidden);
}

// With mask 0 only plain visible files match. Each mask bit adds hidden, system or folder entries,
// and "." and ".." come only with the folder bit. Names match ignoring case. A missing folder, a
// file used as a folder, or a missing parent all give an empty list rather than an error.
TEST_F(FileSystemTest, ListEntriesFiltersByPatternAndMask) {
    using Names = std::set<std::string>;
    const Names plain = {"data0.bh", "data1.bh", "Camera.DAT"};
    const struct {
        std::string pattern;
        uint32_t mask;
        Names names;
    } cases[] = {
        {Windows("*.BH"), 0, {"data0.bh", "data1.bh"}},
        {Windows("DATA0.BH"), 0, {"data0.bh"}},
        {Windows("data?.bh"), 0, {"data0.bh", "data1.bh"}},
        {Windows("*"), 0, plain},
        {Windows("*.*"), kAttrHidden, {"data0.bh", "data1.bh", "Camera.DAT", ".hidden", "HID.txt"}},
        {Windows("*"), kAttrSystem, {"data0.bh", "data1.bh", "Camera.DAT", "SYS.dat"}},
        {Windows("*"), kAttrDirectory, {"data0.bh", "data1.bh", "Camera.DAT", "sub", ".", ".."}},
        {Windows("sub"), 0, {}},
        {Windows("sub"), kAttrDirectory, {"sub"}},
        {Windows("HID.TXT"), kAttrSystem, {}},
        {Windows("missing\\*"), kAttrDirectory, {}},
        {Windows("data0.bh\\*"), kAttrDirectory, {}},
        {temp_ / "nowhere/GAME/*", kAttrDirectory, {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> names = ListEntries(c.pattern, c.mask);
        EXPECT_EQ(Names(names.begin(), names.end()), c.names) << c.pattern << " mask " << c.mask;
        // The size check catches duplicate names, which the set comparison above would hide.
        EXPECT_EQ(names.size(), c.names.size()) << c.pattern;
    }
}

// A pattern without a folder part is resolved in the current folder, which ScopedCurrentFolder
// sets to Game for the test's length.
TEST_F(FileSystemTest, ListEntriesWithoutFolderLooksInTheCurrentOne) {
    const ScopedCurrentFolder inGame(Game());
    const std::vector<std::string> names = ListEntries("*.BH", 0);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"data0.bh", "data1.bh"}));
}

// Only plain visible files count: hidden, system, dot files and folders do not. A pattern counts
// when it matches such a file. The temp_ case names a real folder "tool\a", whose backslash is
// part of its name.
TEST_F(FileSystemTest, FileExistsFindsPlainFilesOnly) {
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {Windows("data0.bh"), true},
        {Windows("CAMERA.dat"), true},
        {Windows("*.bh"), true},
        {Windows(".hidden"), false},
        {Windows("HID.txt"), false},
        {Windows("SYS.dat"), false},
        {Windows("sub"), false},
        {Windows("missing.bh"), false},
        {Windows("data0.bh\\x"), false},
        {"", false},
        {temp_ / "tool\\a\\eas.cam", true},
        // A hidden entry of that very name does not hide a plain one in another letter case.
        {Windows("Twin.bh"), true},
        {Windows("TWIN.BH"), true},
    };
    // The cases above hold only path strings, so creating the entries after building the table is
    // enough.
    MakeFolder(temp_ / "tool\\a");
    WriteFile(temp_ / "tool\\a/eas.cam", "");
    WriteFile(Game() + "/Twin.bh", "");
    // Twin.bh is hidden and twin.bh is plain, so both spellings of the name must find the plain
    // one.
    SetDosAttribute(Game() + "/Twin.bh", "0x2");
    WriteFile(Game() + "/twin.bh", "");
    for (const auto& c : cases) {
        EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
    }
}

// The window asks about the same files on every mouse move: a file found before is seen as it
// is now, also once its status has settled for a while.
TEST_F(FileSystemTest, FileExistsSeesWhatChangedSinceItsLastAnswer) {
    // Hidden and system need the extended attribute, so without it two of the cases below cannot
    // differ.
    if (!KeepsExtendedAttributes(temp_)) {
        GTEST_SKIP() << "this file system keeps no hidden or system bits";
    }
    for (const char* name : {"hidden.exe", "system.exe", "folder.exe", "other.exe", "kept.exe"}) {
        WriteFile(Game() + "/" + name, "");
        EXPECT_TRUE(FileExists(Windows(name))) << name;
    }
    // The three-second wait lets the earlier answers age before the files change. Each later
    // answer must still reflect the change.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    for (const char* name : {"hidden.exe", "system.exe", "folder.exe", "other.exe", "kept.exe"}) {
        EXPECT_TRUE(FileExists(Windows(name))) << name;
    }
    // Four different changes: hidden, system, replacement by a folder, and replacement by renaming
    // a hidden file onto the same name. Only kept.exe stays as it was.
    ASSERT_TRUE(WriteAttributes(Game() + "/hidden.exe", kAttrHidden));
    ASSERT_TRUE(WriteAttributes(Game() + "/system.exe", kAttrSystem));
    ASSERT_EQ(unlink((Game() + "/folder.exe").c_str()), 0);
    MakeFolder(Game() + "/folder.exe");
    WriteFile(Game() + "/other.new", "");
    SetDosAttribute(Game() + "/other.new", "0x2");
    ASSERT_EQ(rename((Game() + "/other.new").c_str(), (Game() + "/other.exe").c_str()), 0);
    const struct {
        const char* name;
        bool exists;
    } cases[] = {
        {"hidden.exe", false}, {"system.exe", false}, {"folder.exe", false},
        {"other.exe", false},  {"kept.exe", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileExists(Windows(c.name)), c.exists) << c.name;
    }
    // Clearing hidden again makes the file count once more.
    ASSERT_TRUE(WriteAttributes(Game() + "/hidden.exe", kAttrNormal));
    EXPECT_TRUE(FileExists(Windows("hidden.exe")));
}

// The target found ignoring case keeps its on-disk name "Camera.DAT" and its 0640 mode. The
// unchanged listing shows no leftover temporary entry, and the source is left as it was.
TEST_F(FileSystemTest, CopyReplacesTheTargetFoundIgnoringCaseAndKeepsItsMode) {
    const std::string source = temp_ / "new.dat";
    WriteFile(source, "replacement camera");
    ASSERT_EQ(chmod((Game() + "/Camera.DAT").c_str(), 0640), 0);
    const std::set<std::string> before = NamesIn(Game());

    CopyFileOver(source, Windows("camera.dat"));

    EXPECT_EQ(ReadFile(Game() + "/Camera.DAT"), "replacement camera");
    EXPECT_EQ(ModeOf(Game() + "/Camera.DAT"), 0640u);
    EXPECT_EQ(NamesIn(Game()), before);
    EXPECT_EQ(ReadFile(source), "replacement camera");
}

// 300000 bytes cycling through 251 values, starting with a zero byte, so a copy that is cut short
// or stops at a NUL shows up.
TEST_F(FileSystemTest, CopyCreatesANewTargetWithTheUsersMode) {
    const std::string source = temp_ / "big.dat";
    std::string content;
    for (int i = 0; i < 300000; ++i) {
        content += static_cast<char>(i * 7 % 251);
    }
    WriteFile(source, content);
    // With umask 027 a new file created as 0666 gets 0666 & ~027 = 0640, which the mode check
    // expects. The umask is restored right after the copy.
    const mode_t previous = umask(027);
    EXPECT_NO_THROW(CopyFileOver(source, Windows("fresh.dat")));
    umask(previous);

    EXPECT_EQ(ReadFile(Game() + "/fresh.dat"), content);
    EXPECT_EQ(ModeOf(Game() + "/fresh.dat"), 0640u);
}

// Each failure must give its own error number and leave both targets, the folder listing and the
// empty sub folder unchanged. Copying onto folder SUB must leave nothing inside it.
TEST_F(FileSystemTest, FailedCopyLeavesTheTargetWhole) {
    const std::string source = temp_ / "new.dat";
    WriteFile(source, "replacement camera");
    WriteFile(Game() + "/locked.dat", "locked");
    ASSERT_EQ(chmod((Game() + "/locked.dat").c_str(), 0444), 0);
    const struct {
        std::string source;
        std::string target;
        int number;
    } cases[] = {
        {temp_ / "missing.dat", Windows("camera.dat"), kErrFileNotFound},
        {temp_ / "nowhere/new.dat", Windows("camera.dat"), kErrPathNotFound},
        {source, Windows("LOCKED.DAT"), kErrPermissionDenied},
        {source, Windows("SUB"), kErrPermissionDenied},
        {source, Windows("nowhere\\camera.dat"), kErrPathNotFound},
    };
    const std::set<std::string> before = NamesIn(Game());
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorNumberOf([&c] { CopyFileOver(c.source, c.target); }), c.number) << c.target;
    }
    EXPECT_EQ(ReadFile(Game() + "/Camera.DAT"), "stock camera");
    EXPECT_EQ(ReadFile(Game() + "/locked.dat"), "locked");
    EXPECT_EQ(NamesIn(Game()), before);
    EXPECT_EQ(NamesIn(Game() + "/sub"), (std::set<std::string>{".", ".."}));
}

// A FIFO or a folder in the source's place is refused before it is read: a FIFO would make
// the copy wait for a writer for ever.
TEST_F(FileSystemTest, CopyRefusesASourceThatIsNoRegularFile) {
    // The FIFO exists for the whole loop. EndsWithoutWaitingOn is given it for both sources, the
    // folder included.
    ScopedFifo fifo(temp_ / "fifo.dat");
    MakeFolder(temp_ / "folder.dat");
    const std::set<std::string> before = NamesIn(Game());
    for (const std::string& source : {temp_ / "fifo.dat", temp_ / "folder.dat"}) {
        std::optional<std::string> error;
        EXPECT_TRUE(EndsWithoutWaitingOn(fifo, [&] {
            error = ErrorTextOf([&] { CopyFileOver(source, Windows("camera.dat")); });
        }));
        // The message names only the last component of the source, not its full path.
        EXPECT_EQ(error, SplitPath(source).name + " is not a regular file");
        EXPECT_EQ(ErrorNumberOf([&] { CopyFileOver(source, Windows("camera.dat")); }),
                  kErrPathFileAccess)
            << source;
    }
    EXPECT_EQ(ReadFile(Game() + "/Camera.DAT"), "stock camera");
    EXPECT_EQ(NamesIn(Game()), before);
}

// The 65536-byte limit is scoped inside the try block, so it ends before the checks that read
// files. The 200000-byte source exceeds it.
TEST_F(FileSystemTest, CopyThatRunsOutOfSpaceLeavesTheTargetWhole) {
    const std::string source = temp_ / "big.dat";
    WriteFile(source, std::string(200000, 'n'));
    const std::set<std::string> before = NamesIn(Game());
    try {
        const ScopedFileSizeLimit limit(65536);
        CopyFileOver(source, Windows("camera.dat"));
        // Reached only when the copy throws nothing.
        ADD_FAILURE() << "no error beyond the file size limit";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), kErrDiskFull);
        EXPECT_EQ(error.description(), "File too large");
    }
    EXPECT_EQ(ReadFile(Game() + "/Camera.DAT"), "stock camera");
    EXPECT_EQ(NamesIn(Game()), before);
}

// Once the rename has put the new file in place, a folder sync that fails changes nothing:
// the copy has succeeded.
TEST_F(FileSystemTest, AFolderSyncThatFailsAfterTheRenameIsNoFailedCopy) {
    // EXPECT_NO_THROW catches anything the copy throws, so the flag is always reset and later
    // tests see the real fsync.
    const std::string source = WriteFile(temp_ / "new.dat", "replacement camera");
    failFolderSyncs = true;
    EXPECT_NO_THROW(CopyFileOver(source, Windows("camera.dat")));
    failFolderSyncs = false;
    EXPECT_EQ(ReadFile(Game() + "/Camera.DAT"), "replacement camera");
}

// The new folders go under the existing "Game" rather than into a new "GAME". A repeat in other
// letter cases, without the trailing backslash, adds nothing. A path below a file and an empty
// path both fail.
TEST_F(FileSystemTest, CreateFolderTreeExtendsTheExistingFolderFoundIgnoringCase) {
    EXPECT_TRUE(CreateFolderTree(0, Windows("data\\camera\\")));
    EXPECT_EQ(ReadAttributes(Game() + "/data/camera"), kAttrDirectory);
    EXPECT_FALSE(PathExists(temp_ / "GAME"));
    EXPECT_TRUE(CreateFolderTree(0, Windows("DATA\\Camera")));
    EXPECT_EQ(NamesIn(Game() + "/data"), (std::set<std::string>{".", "..", "camera"}));

    EXPECT_FALSE(CreateFolderTree(0, Windows("data0.bh\\below")));
    EXPECT_FALSE(CreateFolderTree(0, ""));
}

// KORVIX01.LOG matches ignoring case, and korvix03.log is deleted despite being hidden and system.
// The folder korvixdir.log matches but stays, so the count is 3. A second run finds nothing, and a
// missing folder gives 0 rather than an error.
TEST_F(FileSystemTest, DeleteMatchingDeletesFilesButNotFolders) {
    WriteFile(Game() + "/KORVIX01.LOG", "");
    WriteFile(Game() + "/korvix02.log", "");
    WriteFile(Game() + "/korvix03.log", "");
    SetDosAttribute(Game() + "/korvix03.log", "0x6");
    WriteFile(Game() + "/korvix.txt", "");
    WriteFile(Game() + "/other.log", "");
    MakeFolder(Game() + "/korvixdir.log");

    EXPECT_EQ(DeleteMatching(Windows("korvix*.log")), 3);
    EXPECT_EQ(NamesIn(Game()), (std::set<std::string>{".", "..", "sub", "data0.bh", "data1.bh",
                                                      "Camera.DAT", ".hidden", "HID.txt", "SYS.dat",
                                                      "korvix.txt", "other.log", "korvixdir.log"}));
    EXPECT_EQ(DeleteMatching(Windows("korvix*.log")), 0);
    EXPECT_EQ(DeleteMatching(Windows("missing\\*.*")), 0);
}

// An existing path, file or folder, comes back as the same text. A missing path and an empty text
// both give nullopt.
TEST_F(FileSystemTest, ShortFormIsThePathTextOfAnExistingPath) {
    EXPECT_EQ(ShortForm(Windows("DATA0.BH")), Windows("DATA0.BH"));
    EXPECT_EQ(ShortForm(Windows("sub")), Windows("sub"));
    EXPECT_EQ(ShortForm(Windows("missing.bh")), std::nullopt);
    EXPECT_EQ(ShortForm(""), std::nullopt);
}

}  // namespace
}  // namespace platform
