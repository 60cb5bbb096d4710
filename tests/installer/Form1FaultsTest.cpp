/*
 * Puts the apply command through file-system faults: a file-size limit, a read-only camera folder,
 * a removed camera folder, an unreadable settings file and archive tools that cannot start. SetUp
 * only builds the folders and an old camera file; each test calls Start itself, after arranging
 * what startup must see. ExpectNotReplaced is the shared check that the old content, the FAILED
 * status and a critical report remain and that no shell call was made.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "InstallerFixture.h"

namespace {

// Faults around the commands: each one is reported as it is, and the camera file is either
// replaced whole or left as it was.
class FaultsTest : public InstallerTest {
protected:
    void SetUp() override {
        MakeGame();
        MakeTool();
        MakeFolder(gameFolder + "/data");
        MakeFolder(gameFolder + "/data/camera");
        WriteFile(cameraFile, "old camera");
    }
    void ClickApply() {
        ui.QueueAnswer(forms::kAnswerYes);
        ClickOn(form->FBU(1));
    }
    void ExpectNotReplaced() {
        EXPECT_EQ(ReadFile(cameraFile), "old camera");
        EXPECT_EQ(form->SS(2).Caption(), "> ''fifacamera.dat'' FAILED ! ");
        ASSERT_FALSE(ui.Messages().empty());
        EXPECT_EQ(ui.Messages().back().style, forms::kCritical);
        EXPECT_TRUE(shell.calls.empty());
        for (const auto& message : ui.Messages()) {
            EXPECT_EQ(message.text.find("Enjoy"), std::string::npos);
        }
    }
};

TEST_F(FaultsTest, FullDiskDuringTheCopyKeepsTheOldCameraFile) {
    // A 64 KiB source, far over the 1024-byte limit set below, so the copy's writes run past the
    // limit.
    WriteFile(toolFolder + "/new.cam", std::string(64 * 1024, 'N'));
    ASSERT_TRUE(Start());
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // With SIGXFSZ ignored, the oversized write fails with an error instead of ending the process;
    // the limit and the handler are restored right after the click so that later writes are not
    // capped.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    ClickApply();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ExpectNotReplaced();
    // The report carries the system's text for the failed write.
    EXPECT_NE(ui.Messages().back().text.find("File too large"), std::string::npos)
        << ui.Messages().back().text;
}

TEST_F(FaultsTest, ReadOnlyCameraFolderKeepsTheOldCameraFile) {
    // The test runs as an unprivileged owner so that the folder modes below actually deny writing.
    GiveToNobody(temp);
    ScopedUnprivileged nobody(temp);
    chmod((gameFolder + "/data/camera").c_str(), 0555);
    ASSERT_TRUE(Start());
    ClickApply();
    ExpectNotReplaced();
}

TEST_F(FaultsTest, VanishedCameraFolderIsMadeAgain) {
    ASSERT_TRUE(Start());
    // The folders vanish after startup, so only the command itself can make them again.
    unlink(cameraFile.c_str());
    rmdir((gameFolder + "/data/camera").c_str());
    rmdir((gameFolder + "/data").c_str());
    ClickApply();
    EXPECT_EQ(ReadFile(cameraFile), "patched camera");
    EXPECT_EQ(MessageTexts().back(), "Camera PATCH DONE ! Enjoy !");
}

TEST_F(FaultsTest, UnreadableSettingsStoreFallsBackToTheGuess) {
    settings->SaveSetting("QALV", "KESTOV", "path", "/elsewhere/");
    GiveToNobody(temp);
    ScopedUnprivileged nobody(temp);
    // With mode 0 the settings file is unreadable, so startup falls back to the guessed root and
    // accepts it.
    chmod((temp / "config/QALV.ini").c_str(), 0);
    ASSERT_TRUE(Start());
    EXPECT_EQ(form->Text1.Text(), root);
    EXPECT_TRUE(form->IMC.Visible());
}

// A Windows archive tool with no Wine to run it, or a file that is no program at all, is
// never handed to a shell: the user is told that it was not started.
TEST_F(FaultsTest, ArchiveToolThatCannotStartIsReportedNotRun) {
    // An empty PATH folder and no WINELOADER leave no Wine to be found.
    TempFolder noWine;
    ScopedEnv path("PATH", noWine.path());
    ScopedEnv loader("WINELOADER", std::nullopt);
    const auto systemShell = platform::SystemShell();
    // The real system shell replaces the recording one, so a tool that could run would really run.
    windowShell = systemShell.get();
    std::string windowsProgram = ReadFile(WINDOWS_STANDIN);
    const std::string line = "\n/bin/touch pwned\n";
    // A shell line is written into the Windows program from offset 2; the file must still not be
    // run.
    windowsProgram.replace(2, line.size(), line);
    const struct {
        const char* what;
        std::string content;
        mode_t mode;
    } cases[] = {
        {"not executable", "archive tool", 0644},
        {"other bytes", "/bin/touch pwned\n", 0755},
        {"Windows program without Wine", windowsProgram, 0755},
    };
    ASSERT_TRUE(Start());
    for (const auto& c : cases) {
        WriteFile(toolFolder + "/kx.exe", c.content);
        chmod((toolFolder + "/kx.exe").c_str(), c.mode);
        WriteFile(cameraFile, "stock camera");
        ClickApply();

        EXPECT_EQ(ReadFile(cameraFile), "patched camera") << c.what;
        EXPECT_EQ(form->SS(2).Caption(), "> ''kx.exe'' NOT STARTED ! ") << c.what;
        EXPECT_EQ(ui.Messages().back().style, forms::kCritical) << c.what;
        EXPECT_EQ(ui.Messages().back().text.rfind("Camera PATCH NOT COMPLETE !", 0), 0u) << c.what;
        // The absent marker file shows that no case was run through a shell.
        EXPECT_FALSE(PathExists(gameFolder + "/pwned")) << c.what;
    }
}

}  // namespace
