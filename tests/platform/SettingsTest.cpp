/*
 * Tests the file-backed settings store, which FileSettingsStore opens on a folder holding one
 * app.ini file per app, with sections and keys inside. Several tests write through one store and
 * read through a fresh one, so only what reached the file counts. Together they pin down
 * case-insensitive names, byte-exact round trips, and unknown lines kept as written. They also
 * cover no rewrite for an unchanged value, defaults when the file cannot be read, and throwing
 * without damage when it cannot be written. Further cases check re-reading by size and
 * modification time, and how links, FIFOs, huge and read-only files are treated.
 * DefaultSettingsFolder is checked against HOME and XDG_CONFIG_HOME.
 */
#include "platform/Settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestSupport.h"
#include "platform/Errors.h"
#include "platform/linux/LinuxServices.h"

namespace platform {
namespace {

// Returns the inode of path, or 0 when stat fails; a new inode shows that the file was replaced by
// another rather than written in place.
ino_t InodeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class SettingsTest : public ::testing::Test {
protected:
    // The store folder lies two levels below the temp folder, so tests that write files by hand
    // must first make config and then the store folder.
    std::string Folder() const { return temp_ / "config/vandrel"; }
    std::string FileOf(const std::string& app) const { return Folder() + "/" + app + ".ini"; }

    TempFolder temp_;
};

TEST_F(SettingsTest, ALaterRunReadsWhatAnEarlierOneStored) {
    FileSettingsStore(Folder())->SaveSetting("Vandrel", "Camera", "Installed", "yes");
    const std::unique_ptr<SettingsStore> later = FileSettingsStore(Folder());
    EXPECT_EQ(later->GetSetting("Vandrel", "Camera", "Installed", "no"), "yes");
    // A missing key, section or app each gives the caller's default.
    EXPECT_EQ(later->GetSetting("Vandrel", "Camera", "Missing", "default"), "default");
    EXPECT_EQ(later->GetSetting("Vandrel", "Other", "Installed", "default"), "default");
    EXPECT_EQ(later->GetSetting("Other", "Camera", "Installed", "default"), "default");
    struct stat info {};
    ASSERT_EQ(stat(Folder().c_str(), &info), 0);
    // The store creates the missing folders itself, and the folder it makes is private to the
    // user: 0700 once the type bits are masked off.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SettingsTest, SectionsAndAppsAreKeptApart) {
    const std::unique_ptr<SettingsStore> store = FileSettingsStore(Folder());
    store->SaveSetting("Vandrel", "Camera", "Path", "camera");
    store->SaveSetting("Vandrel", "Game", "Path", "game");
    store->SaveSetting("Other", "Camera", "Path", "other");
    store->SaveSetting("Vandrel", "Camera", "Backup", "backup");
    // Saving Path again replaces its value instead of adding a second Path key.
    store->SaveSetting("Vandrel", "Camera", "Path", "camera 2");

    const std::unique_ptr<SettingsStore> later = FileSettingsStore(Folder());
    EXPECT_EQ(later->GetSetting("Vandrel", "Camera", "Path", ""), "camera 2");
    EXPECT_EQ(later->GetSetting("Vandrel", "Camera", "Backup", ""), "backup");
    EXPECT_EQ(later->GetSetting("Vandrel", "Game", "Path", ""), "game");
    EXPECT_EQ(later->GetSetting("Other", "Camera", "Path", ""), "other");
    EXPECT_EQ(later->GetSetting("Other", "Game", "Path", "none"), "none");
    // As in the registry, names ignore letter case.
    EXPECT_EQ(later->GetSetting("Vandrel", "CAMERA", "path", ""), "camera 2");
}

TEST_F(SettingsTest, AnyBytesRoundTrip) {
    // The values hold newlines, an embedded NUL (hence the explicit length 10), '=', '%',
    // brackets, invalid UTF-8, outer blanks, an empty string and control characters.
    const std::string odd[] = {
        "line one\nline two\r\n", std::string("nul\0inside", 10),
        "100% =50%41 [x] ]",      "\xFF\xFE invalid \xC3",
        " blanks around ",        "",
        "\x7F\x01\x1F\t",
    };
    const std::unique_ptr<SettingsStore> store = FileSettingsStore(Folder());
    for (const std::string& text : odd) {
        // Each text serves as section, key and value at once, so the file format must encode all
        // three without loss.
        store->SaveSetting("Vandrel", text, text, text);
        // A section that looks like a header and a key containing '=' must not be read back as
        // file structure.
        store->SaveSetting("Vandrel", "[section]", "key=" + text, text + "!");
    }
    const std::unique_ptr<SettingsStore> later = FileSettingsStore(Folder());
    for (const std::string& text : odd) {
        EXPECT_EQ(later->GetSetting("Vandrel", text, text, "default"), text);
        EXPECT_EQ(later->GetSetting("Vandrel", "[section]", "key=" + text, "default"), text + "!");
    }
}

TEST_F(SettingsTest, LinesItDoesNotKnowAreKept) {
    MakeFolder(temp_ / "config");
    MakeFolder(Folder());
    // Hand-written text with CRLF ends, a comment line, and a line that is not key=value.
    WriteFile(FileOf("Vandrel"),
              "; written by hand\r\n[Camera]\r\nPath=C:\\old\r\nnot a setting\r\n");
    const std::unique_ptr<SettingsStore> store = FileSettingsStore(Folder());
    EXPECT_EQ(store->GetSetting("Vandrel", "Camera", "Path", ""), "C:\\old");
    store->SaveSetting("Vandrel", "Camera", "Path", "C:\\new");
    store->SaveSetting("Vandrel", "Camera", "Mode", "1");
    // The edited Path line and the new Mode line get bare LF ends while untouched lines keep CRLF;
    // Mode lands after the section's last key, before the stray line.
    EXPECT_EQ(ReadFile(FileOf("Vandrel")),
              "; written by hand\r\n[Camera]\r\nPath=C:\\new\nMode=1\nnot a setting\r\n");
}

TEST_F(SettingsTest, StoringTheSameValueWritesNothing) {
    const std::unique_ptr<SettingsStore> store = FileSettingsStore(Folder());
    store->SaveSetting("Vandrel", "Camera", "Installed", "yes");
    // The first save creates the file, and its inode is the baseline.
    const ino_t inode = InodeOf(FileOf("Vandrel"));
    ASSERT_NE(inode, 0u);

    store->SaveSetting("Vandrel", "Camera", "Installed", "yes");
    // An equal value leaves the very same file in place.
    EXPECT_EQ(InodeOf(FileOf("Vandrel")), inode);

    store->SaveSetting("Vandrel", "Camera", "Installed", "no");
    // A different value goes into a new file that takes the old one's place, so the inode changes.
    EXPECT_NE(InodeOf(FileOf("Vandrel")), inode);
}

TEST_F(SettingsTest, AStoreThatCannotBeReadGivesTheDefault) {
    MakeFolder(temp_ / "config");
    MakeFolder(Folder());
    // A folder named Folder.ini cannot be read as a settings file.
    MakeFolder(FileOf("Folder"));
    WriteFile(FileOf("Locked"), "[Camera]\nInstalled=yes\n");
    // Mode 0 denies reading; the reads below run under ScopedUnprivileged.
    ASSERT_EQ(chmod(FileOf("Locked").c_str(), 0), 0);
    const ScopedUnprivileged user(temp_);
    const std::unique_ptr<SettingsStore> store = FileSettingsStore(Folder());
    EXPECT_EQ(store->GetSetting("Folder", "Camera", "Installed", "default"), "default");
    EXPECT_EQ(store->GetSetting("Locked", "Camera", "Installed", "default"), "default");
}

TEST_F(SettingsTest, AFailedSaveThrowsAndKeepsTheOldStore) {
    FileSettingsStore(Folder())->SaveSetting("Vandrel", "Camera", "Installed", "yes");
    const std::string before = ReadFile(FileOf("Vandrel"));
    ASSERT_EQ(chmod(FileOf("Vandrel").c_str(), 0644), 0);
    // The file itself stays writable, but the folder becomes read-only: the save must still fail
    // with permission denied, which shows it needs to create a file in the folder.
    ASSERT_EQ(chmod(Folder().c_str(), 0555), 0);
    ASSERT_EQ(chmod((temp_ / "config").c_str(), 0755), 0);
    {
        const ScopedUnprivileged user(temp_);
        const auto save = [this] {
            FileSettingsStore(Folder())->SaveSetting("Vandrel", "Camera", "Installed", "no");
        };
        EXPECT_EQ(ErrorNumberOf(save), kErrPermissionDenied);
        // After the failed save, a fresh store still reads the old value.
        EXPECT_EQ(FileSettingsStore(Folder())->GetSetting("Vandrel", "Camera", "Installed", ""),
                  "yes");
    }
    // Checked again after ScopedUnprivileged has ended, byte for byte.
    EXPECT_EQ(ReadFile(FileOf("Vandrel")), before);
}

// A file as an editor on Windows saves it: a UTF-8 byte-order mark before the first section.
TEST_F(SettingsTest, AByteOrderMarkHidesNothing) {
    MakeFolder(temp_ / "config");
    MakeFolder(Folder());
    // The file begins with the three UTF-8 byte-order-mark bytes before the first header.
    WriteFile(FileOf("QALV"), "\xEF\xBB\xBF[KESTOV]\r\npath=C:\\old\\\r\n");
    const std::unique_ptr<SettingsStore> store = FileSettingsStore(Folder());
    EXPECT_EQ(store->GetSetting("QALV", "KESTOV", "path", "guess"), "C:\\old\\");
    store->SaveSetting("QALV", "KESTOV", "path", "C:\\new\\");
    // The mark and the header's CRLF survive the save; only the rewritten line gets LF.
    EXPECT_EQ(ReadFile(FileOf("QALV")), "\xEF\xBB\xBF[KESTOV]\r\npath=C:\\new\\\n");
}

// The window reads the setting on every mouse move; the file is read again only when its
// size or modification time says that it changed.
TEST_F(SettingsTest, TheFileIsReadAgainOnlyWhenItChanged) {
    const std::unique_ptr<SettingsStore> store = FileSettingsStore(Folder());
    store->SaveSetting("QALV", "KESTOV", "path", "/games/one/");
    EXPECT_EQ(store->GetSetting("QALV", "KESTOV", "path", ""), "/games/one/");
    struct stat before {};
    ASSERT_EQ(stat(FileOf("QALV").c_str(), &before), 0);
    // Rewrites the file behind the store; with keepTime the old access and modification times are
    // put back, so only a size change can show the write.
    const auto rewrite = [this, &before](const std::string& content, bool keepTime) {
        WriteFile(FileOf("QALV"), content);
        if (keepTime) {
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(utimensat(AT_FDCWD, FileOf("QALV").c_str(), times, 0), 0);
        }
    };

    rewrite("[KESTOV]\npath=/games/two/\n", true);
    // "/games/two/" has the same length as "/games/one/", and the times were restored, so the
    // cached value is still returned.
    EXPECT_EQ(store->GetSetting("QALV", "KESTOV", "path", ""), "/games/one/");
    rewrite("[KESTOV]\npath=/games/three/\n", true);
    // "/games/three/" is longer, so the size differs and the file is read again despite the old
    // times.
    EXPECT_EQ(store->GetSetting("QALV", "KESTOV", "path", ""), "/games/three/");
    rewrite("[KESTOV]\npath=/games/four/\n", false);
    struct stat after {};
    ASSERT_EQ(stat(FileOf("QALV").c_str(), &after), 0);
    if (after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
        after.st_mtim.tv_nsec == before.st_mtim.tv_nsec) {
        // With a coarse file-system clock the new write can carry the same modification time, and
        // then this step proves nothing.
        GTEST_SKIP() << "the file system's clock did not move";
    }
    EXPECT_EQ(store->GetSetting("QALV", "KESTOV", "path", ""), "/games/four/");
}

// A file far larger than any store the tool writes is refused as unreadable rather than
// read on every mouse move; it is not replaced either.
TEST_F(SettingsTest, AHugeFileIsUnreadableAndKept) {
    MakeFolder(temp_ / "config");
    MakeFolder(Folder());
    // A comment line of 1 MiB makes the file far larger than anything the store writes.
    const std::string huge = "[KESTOV]\npath=/games/one/\n" + std::string(1024 * 1024, ';') + "\n";
    WriteFile(FileOf("QALV"), huge);
    const std::unique_ptr<SettingsStore> store = FileSettingsStore(Folder());
    EXPECT_EQ(store->GetSetting("QALV", "KESTOV", "path", "guess"), "guess");
    // The save fails with some error instead of rewriting a file it refused to read, so the huge
    // content stays.
    EXPECT_NE(ErrorNumberOf([&] { store->SaveSetting("QALV", "KESTOV", "path", "/new/"); }), 0);
    EXPECT_EQ(ReadFile(FileOf("QALV")), huge);
}

// A FIFO in the file's place holds nobody: the value is the default, and the FIFO is left as
// it is, not replaced by a store that would lose whatever it stands for.
TEST_F(SettingsTest, AFifoInTheFilesPlaceIsLeftAlone) {
    MakeFolder(temp_ / "config");
    MakeFolder(Folder());
    // A named pipe sits where the file goes; opening it for reading would block until a writer
    // came.
    ScopedFifo fifo(FileOf("QALV"));
    std::string value;
    std::optional<std::string> saved;
    // EndsWithoutWaitingOn checks that both the read and the save return instead of hanging on the
    // FIFO.
    EXPECT_TRUE(EndsWithoutWaitingOn(fifo, [&] {
        const std::unique_ptr<SettingsStore> store = FileSettingsStore(Folder());
        value = store->GetSetting("QALV", "KESTOV", "path", "guess");
        saved = ErrorTextOf([&] { store->SaveSetting("QALV", "KESTOV", "path", "/new/"); });
    }));
    EXPECT_EQ(value, "guess");
    // The save is refused with a message naming the file.
    EXPECT_EQ(saved, "QALV.ini is not a regular file");
    struct stat info {};
    // lstat, not stat, so the check sees the entry itself: it must still be the FIFO.
    ASSERT_EQ(lstat(FileOf("QALV").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A store kept elsewhere and linked in (dotfiles) stays linked: the value goes to the target.
TEST_F(SettingsTest, AWriteGoesThroughALinkToItsTarget) {
    MakeFolder(temp_ / "config");
    MakeFolder(Folder());
    MakeFolder(temp_ / "dotfiles");
    const std::string target = WriteFile(temp_ / "dotfiles/QALV.ini", "[KESTOV]\npath=/old/\n");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    // A relative link resolves from the link's own folder: two levels up from config/vandrel leads
    // to dotfiles.
    ASSERT_EQ(symlink("../../dotfiles/QALV.ini", FileOf("QALV").c_str()), 0);
    // An absolute link to a target that does not exist yet; the save creates the file at the
    // target.
    ASSERT_EQ(symlink((temp_ / "dotfiles/Other.ini").c_str(), FileOf("Other").c_str()), 0);

    const std::unique_ptr<SettingsStore> store = FileSettingsStore(Folder());
    store->SaveSetting("QALV", "KESTOV", "path", "/new/");
    store->SaveSetting("Other", "KESTOV", "path", "/other/");

    struct stat link {};
    ASSERT_EQ(lstat(FileOf("QALV").c_str(), &link), 0);
    // The link itself survives the save.
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(ReadFile(target), "[KESTOV]\npath=/new/\n");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // The target keeps its 0640 mode after being rewritten.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    ASSERT_EQ(lstat(FileOf("Other").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(ReadFile(temp_ / "dotfiles/Other.ini"), "[KESTOV]\npath=/other/\n");
}

// A settings file that the user made read-only is refused as the registry refuses a value
// it may not write, whoever runs the tool.
TEST_F(SettingsTest, AReadOnlyFileIsNotOverwritten) {
    FileSettingsStore(Folder())->SaveSetting("QALV", "KESTOV", "path", "/old/");
    const std::string before = ReadFile(FileOf("QALV"));
    ASSERT_EQ(chmod(FileOf("QALV").c_str(), 0444), 0);
    const std::unique_ptr<SettingsStore> store = FileSettingsStore(Folder());
    // The save throws although the folder is writable; the file keeps its text and its 0444 mode.
    EXPECT_EQ(ErrorNumberOf([&] { store->SaveSetting("QALV", "KESTOV", "path", "/new/"); }), 70);
    EXPECT_EQ(ReadFile(FileOf("QALV")), before);
    struct stat info {};
    ASSERT_EQ(stat(FileOf("QALV").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    // The old value stays readable after the refused save.
    EXPECT_EQ(store->GetSetting("QALV", "KESTOV", "path", ""), "/old/");
}

// XDG_CONFIG_HOME is used only when it holds an absolute path; a relative or unset value gives
// $HOME/.config. Either way, vandrel is appended.
TEST(DefaultSettingsFolderTest, FollowsTheUsersConfigFolder) {
    const struct {
        std::optional<std::string> config;
        std::string folder;
    } cases[] = {
        {"/home/player/conf", "/home/player/conf/vandrel"},
        {"relative/conf", "/home/player/.config/vandrel"},
        {std::nullopt, "/home/player/.config/vandrel"},
    };
    const ScopedEnv home("HOME", "/home/player");
    for (const auto& c : cases) {
        const ScopedEnv config("XDG_CONFIG_HOME", c.config);
        EXPECT_EQ(DefaultSettingsFolder(), c.folder) << c.config.value_or("(unset)");
    }
}

}  // namespace
}  // namespace platform
