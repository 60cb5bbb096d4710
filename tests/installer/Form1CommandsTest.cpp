/*
 * Drives the installer's apply and restore buttons: a queued answer settles the confirmation
 * question, and then the click is checked by its effects on the camera file, the archives'
 * attribute bits, the recorded shell requests, the three status labels and the message boxes.
 * SetUp builds the game and tool folders and starts the form, so every test begins from a started
 * window. Before a click, the process snapshot, a shell failure or a file mode is set on the fakes
 * to steer the click into one refusal or failure branch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <system_error>

#include "InstallerFixture.h"
#include "installer/MMShut.h"
#include "platform/FileSystem.h"

namespace {

// The exact arguments the archive tool must receive on apply; the leading space is part of the
// expected text.
constexpr const char* kArgs = " -delfrombh data0.big data/camera/fifacamera.dat";

class CommandsTest : public InstallerTest {
protected:
    // Start must succeed, because the apply and restore buttons are only shown for an accepted
    // folder.
    void SetUp() override {
        MakeGame();
        MakeTool();
        ASSERT_TRUE(Start());
    }
    // Clicks the apply (1) or restore (2) button, answering the question with Yes.
    void Click(int index, int answer = forms::kAnswerYes) {
        // The answer is queued before the click so that the question asked during the click finds
        // it.
        ui.QueueAnswer(answer);
        ClickOn(form->FBU(index));
    }
    std::vector<std::string> StatusTexts() const {
        return {form->SS(0).Caption(), form->SS(1).Caption(), form->SS(2).Caption()};
    }
    // The captions the window starts with; a refused or declined command leaves all three as they
    // are.
    const std::vector<std::string> designStatus{"> \"data0.big\"", "> \"data0.bh\"",
                                                "> \"fifacamera.dat\""};
};

TEST_F(CommandsTest, ApplyReplacesTheCameraFileAndStartsTheArchiveTool) {
    // Logs named with the tool's prefix in any letter case are deleted on apply, and an unrelated
    // log stays, so these three files test both sides.
    WriteFile(gameFolder + "/korvix1.log", "");
    WriteFile(gameFolder + "/KORVIX_old.LOG", "");
    WriteFile(gameFolder + "/keep.log", "");
    Click(1);

    EXPECT_EQ(ReadFile(cameraFile), "patched camera");
    ASSERT_EQ(shell.calls.size(), 1u);
    // The whole request is compared: the tool in the tool folder started hidden, with kArgs, from
    // root plus GAME, so any changed field fails.
    const platform::ShellRequest expected{form->hWnd(), std::nullopt,    toolFolder + "\\kx.exe",
                                          kArgs,        root + "GAME\\", platform::kShowHide};
    EXPECT_EQ(shell.calls[0], expected);
    EXPECT_EQ(StatusTexts(),
              (std::vector<std::string>{"> ''data0.big'' : OK ", "> ''data0.bh'' : OK ",
                                        "> ''fifacamera.dat' patched !"}));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Are you use to apply this PATCH ?",
                                                        "Camera PATCH DONE ! Enjoy !"}));
    EXPECT_EQ(ui.Messages()[0].style, forms::kYesNo | forms::kQuestion);
    EXPECT_EQ(ui.Messages()[1].style, forms::kInformation);
    EXPECT_FALSE(PathExists(gameFolder + "/korvix1.log"));
    EXPECT_FALSE(PathExists(gameFolder + "/KORVIX_old.LOG"));
    EXPECT_TRUE(PathExists(gameFolder + "/keep.log"));
}

TEST_F(CommandsTest, RestorePutsTheStockFileBackWithoutTheArchiveTool) {
    Click(1);
    // Apply's own shell call is cleared so the check below sees only what restore does.
    shell.calls.clear();
    Click(2);

    EXPECT_EQ(ReadFile(cameraFile), "stock camera");
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(form->SS(2).Caption(), "> ''fifacamera.dat'' restored !");
    EXPECT_EQ(MessageTexts().back(), "Camera RESTORED ! Enjoy !");
    // Index 2 is restore's question, because apply already added its question and its report.
    EXPECT_EQ(MessageTexts()[2], "Restore ORIGINAL CAMERA ?");
}

TEST_F(CommandsTest, CommandsGiveTheArchiveFilesNormalAttributes) {
    for (const char* name : {"data0.big", "data0.bh"}) {
        // Both archives start read-only; the checks show apply clearing the bit on data0.bh only
        // and restore then clearing it on data0.big.
        chmod((gameFolder + "/" + name).c_str(), 0444);
    }
    Click(1);
    EXPECT_EQ(platform::ReadAttributes(gameFolder + "/data0.bh") & platform::kAttrReadOnly, 0u);
    EXPECT_NE(platform::ReadAttributes(gameFolder + "/data0.big") & platform::kAttrReadOnly, 0u);
    Click(2);
    EXPECT_EQ(platform::ReadAttributes(gameFolder + "/data0.big") & platform::kAttrReadOnly, 0u);
}

// An archive file that is a link to a file outside the game folder is left alone: the reset
// would change a file that is no part of the game. A link inside the game folder is followed.
// Under Wine the links are Unix links, which Windows programs see as plain files.
TEST_F(CommandsTest, TheResetFollowsLinksOnlyInsideTheGameFolder) {
    // The outside folder sits beside the game folder, so a link to a file in it leaves the game
    // folder.
    MakeFolder(temp / "outside");
    const std::string outside =
        WriteFile(temp / "outside" + platform::kSeparator + "data0.bh", "someone else's");
    const std::string inside =
        WriteFile(gameFolder + platform::kSeparator + "archives.big", "archives");
    for (const char* name : {"data0.bh", "data0.big"}) {
        // The real archives are removed so the links can take their names.
        ASSERT_TRUE(std::filesystem::remove(PathOf(gameFolder + platform::kSeparator + name)));
    }
    // data0.big gets a relative target that resolves inside the game folder, and data0.bh points
    // outside it; where links cannot be made, the test is skipped rather than failed.
    if (!MakeSymbolicLink(outside, gameFolder + platform::kSeparator + "data0.bh") ||
        !MakeSymbolicLink("archives.big", gameFolder + platform::kSeparator + "data0.big")) {
        GTEST_SKIP() << "this system makes no symbolic links for this user";
    }
    for (const std::string& target : {outside, inside}) {
        // Both targets start read-only so that the reset's effect on each one can be seen
        // afterwards.
        ASSERT_TRUE(platform::WriteAttributes(target, platform::kAttrReadOnly));
    }

    Click(2);
    EXPECT_EQ(MessageTexts().back(), "Camera RESTORED ! Enjoy !");
    EXPECT_NE(platform::ReadAttributes(outside) & platform::kAttrReadOnly, 0u);
    EXPECT_EQ(platform::ReadAttributes(inside) & platform::kAttrReadOnly, 0u);
}

TEST_F(CommandsTest, RunningGameIsRefusedWhateverItsSpelling) {
    // Every spelling is expected at index 2, the first match, never at the exact fifa.exe listed
    // at index 3.
    const char* names[] = {"fifa.exe", "FIFA.EXE", "Fifa.Exe", "fifa.exe.bak"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // ls1 receives the names and ls2 the process numbers in snapshot order, so the game's 42
        // sits at ls2 position 2.
        processes.running = {{"init", 1}, {"bash", 20}, {name, 42}, {"fifa.exe", 43}};
        for (int index : {1, 2}) {
            const size_t before = ui.Messages().size();
            Click(index);
            // Exactly one new message, the refusal, shows that the question is never asked while
            // the game runs.
            ASSERT_EQ(ui.Messages().size(), before + 1);
            EXPECT_EQ(ui.Messages().back().text, "You must EXIT game before APPLY !");
            EXPECT_EQ(ui.Messages().back().style, forms::kExclamation);
            EXPECT_EQ(form->ls1.ListIndex(), 2);
            EXPECT_EQ(FoundIndex, 2);
        }
        EXPECT_EQ(form->ls1.ListCount(), 4);
        EXPECT_EQ(form->ls2.List(2), "42");
    }
    // Neither command ran: there is no camera file, the status texts are as designed and there is
    // no shell call.
    EXPECT_FALSE(PathExists(cameraFile));
    EXPECT_EQ(StatusTexts(), designStatus);
    EXPECT_TRUE(shell.calls.empty());
}

// The list search gives a 32-bit index; one cut to 16 bits would wrap past 32,767 processes
// and let the game pass as not running.
TEST_F(CommandsTest, AGameFarDownALongProcessListIsFound) {
    // 32768 is one past the largest signed 16-bit value, and 65536 becomes 0 when cut to an
    // unsigned 16-bit value.
    for (const uint32_t at : {32768u, 65536u}) {
        SCOPED_TRACE(at);
        // at + 10 entries, so the game sits neither first nor last.
        processes.running.assign(at + 10, {"worker", 1});
        processes.running[at] = {"fifa.exe", 2};
        Click(1);
        EXPECT_EQ(ui.Messages().back().text, "You must EXIT game before APPLY !");
        EXPECT_EQ(form->ls1.ListIndex(), static_cast<int>(at));
    }
    EXPECT_FALSE(PathExists(cameraFile));
}

TEST_F(CommandsTest, NamesThatOnlyContainTheGameDoNotCount) {
    // A name containing the game's, a name one letter short and a title with spaces are all
    // misses.
    processes.running = {{"notfifa.exe", 7}, {"fifa.ex", 8}, {"FIFA 11 launcher", 9}};
    Click(1);
    // -1 means no match, so apply goes on and patches the camera file.
    EXPECT_EQ(form->ls1.ListIndex(), -1);
    EXPECT_EQ(FoundIndex, -1);
    EXPECT_EQ(ReadFile(cameraFile), "patched camera");
    // A later snapshot replaces the lists; ended processes are gone from them.
    processes.running = {{"x", 1}};
    Click(1);
    EXPECT_EQ(form->ls1.ListCount(), 1);
    EXPECT_EQ(form->ls2.ListCount(), 1);
}

TEST_F(CommandsTest, AnsweringNoChangesNothing) {
    // Answering No performs nothing for either button.
    Click(1, forms::kAnswerNo);
    Click(2, forms::kAnswerNo);
    EXPECT_FALSE(PathExists(cameraFile));
    EXPECT_EQ(StatusTexts(), designStatus);
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(CommandsTest, MissingOrHiddenArchiveFileCancelsBeforeAnyChange) {
    // The status lines show that the checks stop at the first missing archive: the lines after it
    // keep their design text.
    const struct {
        const char* name;
        bool hide;
        std::vector<std::string> status;
    } cases[] = {
        {"data0.big",
         false,
         {"> ''data0.big'' NOT FOUND ! ACTION CANCELED ", "> \"data0.bh\"",
          "> \"fifacamera.dat\""}},
        {"data0.bh",
         false,
         {"> ''data0.big'' : OK ", "> ''data0.bh'' NOT FOUND ! ACTION CANCELED ",
          "> \"fifacamera.dat\""}},
        {"data0.bh",
         true,
         {"> ''data0.big'' : OK ", "> ''data0.bh'' NOT FOUND ! ACTION CANCELED ",
          "> \"fifacamera.dat\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.hide ? " hidden" : " missing"));
        const std::string path = gameFolder + "/" + c.name;
        if (c.hide) {
            // A hidden archive counts as missing, just as a removed one does.
            if (!platform::WriteAttributes(path, platform::kAttrHidden)) {
                continue;  // no extended attributes on this file system
            }
        } else {
            unlink(path.c_str());
        }
        for (int index : {1, 2}) {
            // The first two lines are reset before each click because the previous click rewrote
            // them; the third is never written when a check fails.
            form->SS(0).SetCaption(designStatus[0]);
            form->SS(1).SetCaption(designStatus[1]);
            Click(index);
            EXPECT_EQ(StatusTexts(), c.status);
        }
        // Cancellation comes before any change, so the data folder is never created.
        EXPECT_FALSE(PathExists(gameFolder + "/data"));
        EXPECT_TRUE(shell.calls.empty());
        // The archive is put back and made normal again so that the next case starts from a full
        // game.
        WriteFile(path, c.name);
        platform::WriteAttributes(path, platform::kAttrNormal);
    }
}

TEST_F(CommandsTest, FailedCopyIsReportedAndKeepsTheOldCameraFile) {
    // The camera file already exists and is read-only, so replacing it fails.
    MakeFolder(gameFolder + "/data");
    MakeFolder(gameFolder + "/data/camera");
    WriteFile(cameraFile, "old camera");
    chmod(cameraFile.c_str(), 0444);
    Click(1);

    EXPECT_EQ(ReadFile(cameraFile), "old camera");
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(form->SS(2).Caption(), "> ''fifacamera.dat'' FAILED ! ");
    // Two messages, the question and the critical report; the report says the file was not
    // replaced and never says Enjoy.
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[1].style, forms::kCritical);
    EXPECT_NE(ui.Messages()[1].text.find("not replaced"), std::string::npos);
    EXPECT_EQ(ui.Messages()[1].text.find("Enjoy"), std::string::npos);
}

TEST_F(CommandsTest, MissingCompanionFileAtCopyTimeIsReported) {
    // Removing eas.cam after startup makes restore's copy fail at click time rather than at the
    // startup check.
    unlink((toolFolder + "/eas.cam").c_str());
    Click(2);
    EXPECT_FALSE(PathExists(cameraFile));
    EXPECT_EQ(ui.Messages().back().style, forms::kCritical);
    EXPECT_NE(ui.Messages().back().text.find("Camera RESTORE FAILED !"), std::string::npos);
}

// Whatever the failure, the platform's own or one of the library's (no randomness for a
// name, no memory), it is reported and does not escape the click.
TEST_F(CommandsTest, ArchiveToolThatCannotStartIsReported) {
    const struct {
        std::exception_ptr failure;
        const char* reason;
    } cases[] = {
        {std::make_exception_ptr(platform::RuntimeError(platform::kErrFileNotFound, "not found")),
         "not found"},
        {std::make_exception_ptr(
             std::system_error(std::make_error_code(std::errc::no_such_device), "random_device")),
         "random_device"},
        {std::make_exception_ptr(std::bad_alloc()), "bad_alloc"},
    };
    MakeFolder(gameFolder + "/data");
    MakeFolder(gameFolder + "/data/camera");
    for (const auto& c : cases) {
        // The fake shell throws this stored exception when the tool is started.
        shell.failure = c.failure;
        WriteFile(cameraFile, "stock camera");
        Click(1);
        // The camera file is replaced before the tool starts, so it stays patched even though the
        // tool failed.
        EXPECT_EQ(ReadFile(cameraFile), "patched camera") << c.reason;
        EXPECT_EQ(form->SS(2).Caption(), "> ''kx.exe'' NOT STARTED ! ") << c.reason;
        EXPECT_EQ(ui.Messages().back().style, forms::kCritical) << c.reason;
        EXPECT_NE(ui.Messages().back().text.find("''kx.exe'' could not be started"),
                  std::string::npos)
            << ui.Messages().back().text;
        // The report carries the exception's own text, for example random_device from the
        // system_error.
        EXPECT_NE(ui.Messages().back().text.find(c.reason), std::string::npos)
            << ui.Messages().back().text;
    }
}

TEST_F(CommandsTest, CameraFolderIsCreatedUnderTheGamesOwnLetterCase) {
    // Shell requests name root plus GAME, but the game folder is spelled Game; on a case-sensitive
    // file system the data folder must appear under the existing spelling.
    ASSERT_FALSE(PathExists(gameFolder + "/data"));
    Click(1);
    EXPECT_TRUE(PathExists(gameFolder + "/data/camera/fifacamera.dat"));
#ifndef _WIN32
    // Windows names ignore letter case, so there "GAME" is the game's own folder anyway.
    EXPECT_FALSE(PathExists(root + "GAME"));
#endif
}

#ifndef _WIN32
// Drive letters map through a Wine prefix on Linux only.
// A game folder typed the Windows way is found through the Wine prefix's drive links, at each
// use, while the box and the setting keep the text as typed.
TEST_F(CommandsTest, AFolderTypedWithADriveLetterWorksInThePrefix) {
    // dosdevices/c: links to "..", the prefix root, so C:\FIFA 11 maps to temp/FIFA 11.
    MakeFolder(temp / "drive_c");
    MakeFolder(temp / "dosdevices");
    ASSERT_EQ(symlink("..", (temp / "dosdevices/c:").c_str()), 0);
    const ScopedEnv prefix("WINEPREFIX", temp.path());

    // A missing trailing separator is added as a backslash and an existing slash is kept; the
    // lower-case "fifa 11" is still found.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"C:\\FIFA 11", "C:\\FIFA 11\\"},
        {"c:/fifa 11/", "c:/fifa 11/"},
        {"c:/FIFA 11", "c:/FIFA 11\\"},
    };
    for (const auto& c : cases) {
        form->Text1.SetText(c.typed);
        // Moving the mouse over the background rechecks the typed folder and stores it.
        ASSERT_TRUE(MoveOverBackground());
        EXPECT_EQ(form->Text1.Text(), c.kept);
        EXPECT_EQ(StoredPath(), c.kept);
        EXPECT_TRUE(form->FBU(1).Visible()) << c.typed;
    }

    form->Text1.SetText("C:\\FIFA 11\\");
    ASSERT_TRUE(MoveOverBackground());
    Click(1);
    EXPECT_EQ(ReadFile(cameraFile), "patched camera");
    ASSERT_EQ(shell.calls.size(), 1u);
    // The shell receives the folder in Windows form, as typed, not the mapped Unix path.
    EXPECT_EQ(shell.calls[0].folder, "C:\\FIFA 11\\GAME\\");
    EXPECT_EQ(form->Text1.Text(), "C:\\FIFA 11\\");

    // A letter that the prefix does not link is not found.
    form->Text1.SetText("D:\\FIFA 11\\");
    ASSERT_TRUE(MoveOverBackground());
    EXPECT_FALSE(form->FBU(1).Visible());
    // A refused folder is not stored; the last accepted one remains.
    EXPECT_EQ(StoredPath(), "C:\\FIFA 11\\");
}
#endif

TEST_F(CommandsTest, CloseUnloadsBothWindowsAndMinimizeMinimizes) {
    // FLB(5) opens the about window, FBU(200) minimizes and FBU(0) closes.
    ClickOn(form->FLB(5));
    EXPECT_TRUE(ui.IsShown(form->About()));
    ClickOn(form->FBU(200));
    EXPECT_EQ(ui.Minimized(), 1);
    ClickOn(form->FBU(0));
    EXPECT_FALSE(ui.IsShown(*form));
    EXPECT_FALSE(ui.IsShown(form->About()));
    EXPECT_FALSE(form->IsLoaded());
}

TEST_F(CommandsTest, CloseWorksWhenTheAboutWindowWasNeverOpened) {
    ClickOn(form->FBU(0));
    EXPECT_FALSE(ui.IsShown(*form));
    EXPECT_FALSE(form->IsLoaded());
}

}  // namespace
