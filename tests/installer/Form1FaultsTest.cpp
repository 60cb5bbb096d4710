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
        form->FBU_Click(1);
    }
    void ExpectNotReplaced() {
        EXPECT_EQ(ReadFile(cameraFile), "old camera");
        EXPECT_EQ(form->SS(2).Caption(), "> ''fifacamera.dat'' NOT REPLACED ! ");
        ASSERT_FALSE(ui.Messages().empty());
        EXPECT_EQ(ui.Messages().back().style, forms::kCritical);
        EXPECT_TRUE(shell.calls.empty());
        for (const auto& message : ui.Messages()) {
            EXPECT_EQ(message.text.find("Enjoy"), std::string::npos);
        }
    }
};

TEST_F(FaultsTest, FullDiskDuringTheCopyKeepsTheOldCameraFile) {
    WriteFile(toolFolder + "/new.cam", std::string(64 * 1024, 'N'));
    ASSERT_TRUE(Start());
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    ClickApply();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ExpectNotReplaced();
    EXPECT_NE(ui.Messages().back().text.find("File too large"), std::string::npos)
        << ui.Messages().back().text;
}

TEST_F(FaultsTest, ReadOnlyCameraFolderKeepsTheOldCameraFile) {
    GiveToNobody(temp);
    ScopedUnprivileged nobody(temp);
    chmod((gameFolder + "/data/camera").c_str(), 0555);
    ASSERT_TRUE(Start());
    ClickApply();
    ExpectNotReplaced();
}

TEST_F(FaultsTest, VanishedCameraFolderIsMadeAgain) {
    ASSERT_TRUE(Start());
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
    chmod((temp / "config/QALV.ini").c_str(), 0);
    ASSERT_TRUE(Start());
    EXPECT_EQ(form->Text1.Text(), root);
    EXPECT_TRUE(form->IMC.Visible());
}

TEST_F(FaultsTest, ArchiveToolThatIsNotExecutableIsReportedNotRun) {
    TempFolder noWine;
    ScopedEnv path("PATH", noWine.path());
    const auto systemShell = platform::SystemShell();
    windowShell = systemShell.get();
    chmod((toolFolder + "/kx.exe").c_str(), 0644);
    ASSERT_TRUE(Start());
    ClickApply();

    EXPECT_EQ(ReadFile(cameraFile), "patched camera");
    EXPECT_EQ(form->SS(2).Caption(), "> ''kx.exe'' NOT STARTED ! ");
    EXPECT_EQ(ui.Messages().back().style, forms::kCritical);
    EXPECT_NE(ui.Messages().back().text.find("could not be started"), std::string::npos);
}

}  // namespace
