/*
 * Starts the installer under various tool, game and settings layouts and checks what startup
 * decides: the guessed and stored game folder, whether the folder is accepted or refused, which
 * art and previews are loaded, and when the process ends. ExpectAccepted and ExpectRefused bundle
 * the visible signs of each outcome: the tick with the apply and restore buttons, or the cross
 * with the hint text. Each test arranges its files and settings before calling Start, whose result
 * it asserts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "InstallerFixture.h"
#include "TestPictures.h"
#include "installer/Art.h"
#include "platform/Paths.h"
#ifdef _WIN32
#include "platform/win32/WideText.h"
#endif

namespace {

// A 1x1 bitmap, enough for the preview frames to load.
std::string TinyBitmap() {
    // Any decodable picture will do; its content is never checked.
    const std::vector<uint8_t> bytes = forms::test::MakeBmp(1, 1, forms::Color{255, 0, 0});
    return {bytes.begin(), bytes.end()};
}

// The text that replaces a refused folder in the text box.
constexpr const char* kHint = "Enter FIFA 11 PC path here. E.g: C:\\FIFA 11\\";
// Previews are read from the tool folder; they are not built-in art.
const char* kPreviews[] = {"11Dedudi_B.jpg", "11Dedudi_d1.jpg", "11Dedudi_d2.jpg", "11Dedudi_E.jpg",
                           "11Dedudi_Tele.jpg"};

class StartupTest : public InstallerTest {
protected:
    void MakePreviews() {
        for (const char* name : kPreviews) {
            WriteFile(toolFolder + "/" + name, TinyBitmap());
        }
    }
    void ExpectAccepted() {
        EXPECT_TRUE(form->IMC.Visible());
        EXPECT_FALSE(form->IMW.Visible());
        EXPECT_TRUE(form->FBU(1).Visible());
        EXPECT_TRUE(form->FBU(2).Visible());
    }
    void ExpectRefused() {
        EXPECT_EQ(form->Text1.Text(), kHint);
        EXPECT_FALSE(form->IMC.Visible());
        EXPECT_TRUE(form->IMW.Visible());
        EXPECT_FALSE(form->FBU(1).Visible());
        EXPECT_FALSE(form->FBU(2).Visible());
    }
};

TEST_F(StartupTest, ToolInPlaceFindsTheGameAndStoresIt) {
    MakeGame();
    MakeTool();
    MakePreviews();
    ASSERT_TRUE(Start());

    // lp shows the guessed root; with the tool at root/QALV/Cams, the guess is root.
    EXPECT_EQ(form->lp.Caption(), root);
    EXPECT_EQ(form->Text1.Text(), root);
    ExpectAccepted();
    EXPECT_EQ(StoredPath(), root);
    EXPECT_TRUE(ui.IsShown(*form));
    EXPECT_TRUE(ui.Messages().empty());

    EXPECT_EQ(form->SettingsSection, "KESTOV");
    EXPECT_EQ(form->vr.Caption(), "1.0");
    EXPECT_EQ(form->build.Caption(), "September 19th 2010");
    for (forms::Image* preview :
         {&form->Image2, &form->Image3, &form->Image4, &form->Image5, &form->Image6}) {
        EXPECT_FALSE(preview->Picture().IsEmpty()) << preview->Name();
    }
    // All the built-in art that the window asks for is there; of the background, the
    // part that the window shows.
    const forms::Picture background = form->BackgroundPicture();
    // The background is cut to the client area, and its bottom-right pixel equals the same pixel
    // of the full art, so the cut keeps the art's top-left corner.
    ASSERT_EQ(background.Width(), form->ClientWidth());
    ASSERT_EQ(background.Height(), form->ClientHeight());
    const int right = form->ClientWidth() - 1;
    const int bottom = form->ClientHeight() - 1;
    EXPECT_EQ(background.PixelAt(right, bottom),
              ArtPicture("background.png").PixelAt(right, bottom));
    EXPECT_FALSE(form->Icon().IsEmpty());
    for (forms::Image* art : {&form->IMC, &form->IMW, &form->FP_Browse}) {
        EXPECT_FALSE(art->Picture().IsEmpty()) << art->Name();
    }
    for (int i : {0, 1, 2, 200}) {
        // Each button's first picture is its normal picture.
        EXPECT_EQ(form->NBU(i).Picture(), form->FBU(i).Picture()) << i;
        EXPECT_FALSE(form->NBU(i).Picture().IsEmpty()) << i;
        EXPECT_FALSE(form->HBU(i).Picture().IsEmpty()) << i;
    }
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(form->FLB(i).ForeColor(), (forms::Color{200, 255, 0})) << i;
    }
}

TEST_F(StartupTest, StoredFolderWinsOverTheGuessAndGetsItsSeparator) {
    MakeGame();
    MakeTool();
    const std::string elsewhere = temp / "Other";
    MakeFolder(elsewhere);
    MakeFolder(elsewhere + "/GAME");
    WriteFile(elsewhere + "/GAME/FIFA.EXE", "");
    WriteFile(elsewhere + "/GAME/DATA3.BIG", "");
    // The folder is stored without a separator and its game files are in upper case; startup
    // accepts it, adds the separator and stores the result.
    settings->SaveSetting("QALV", "KESTOV", "path", elsewhere);
    ASSERT_TRUE(Start());

    EXPECT_EQ(form->Text1.Text(), elsewhere + platform::kSeparator);
    ExpectAccepted();
    EXPECT_EQ(StoredPath(), elsewhere + platform::kSeparator);
}

TEST_F(StartupTest, FolderMissingEitherGameFileIsRefusedAndKeepsTheStoredValue) {
    MakeGame();
    MakeTool();
    for (const char* missing : {"fifa.exe", "data3.big"}) {
        SCOPED_TRACE(missing);
        const std::string file = gameFolder + "/" + missing;
        ASSERT_EQ(rename(file.c_str(), (file + ".away").c_str()), 0);
        // The root is stored again in each case so that a refusal is seen to leave it in place.
        settings->SaveSetting("QALV", "KESTOV", "path", root);
        ASSERT_TRUE(Start());

        ExpectRefused();
        EXPECT_EQ(StoredPath(), root);
        EXPECT_TRUE(ui.IsShown(*form));
        ASSERT_EQ(rename((file + ".away").c_str(), file.c_str()), 0);
    }
}

TEST_F(StartupTest, WhateverTheFolderTextHoldsItIsRefusedWithoutHarm) {
    MakeGame();
    MakeTool();
    WriteFile(temp / "a-file", "");
    // Among them are the game's subfolder instead of the root, stray spaces, a file, a missing
    // path, a very long text, bytes that are not UTF-8, control characters and shell syntax; each
    // must be refused and stored back unchanged.
    const std::string cases[] = {
        "",
        root + "Game/",
        " " + root,
        root + " ",
        "relative/../FIFA 11",
        temp / "a-file",
        temp / "missing",
        std::string(5000, 'x'),
        "bad \xff\xfe bytes",
        "ctl\x01\x02\t\r\n",
        "; rm -rf " + root,
        "$(touch " + temp.path() + "/pwned)",
        kHint,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        settings->SaveSetting("QALV", "KESTOV", "path", text);
        ASSERT_TRUE(Start());
        ExpectRefused();
        // The store keeps every character; on Windows a byte that is no part of UTF-8, which
        // no Windows text holds, is stored as U+FFFD.
#ifdef _WIN32
        EXPECT_EQ(StoredPath(), platform::win32::Utf8(platform::win32::Wide(text)));
#else
        EXPECT_EQ(StoredPath(), text);
#endif
    }
    // No marker file, and fifa.exe is still there, so no text was run as a command.
    EXPECT_FALSE(PathExists(temp / "pwned"));
    EXPECT_TRUE(PathExists(gameFolder + "/fifa.exe"));
}

// The cut counts characters, not bytes: "/QALV/Cams" is ten characters, and in the last case
// "/QALV/Cäms" is still ten although "ä" is two UTF-8 bytes, so the guess ends after "FÏFÄ/". Nine
// characters give an empty guess and eight give "LP", as listed.
TEST_F(StartupTest, GameRootGuessCutsTenCharacters) {
    const struct {
        std::string toolFolder;
        std::string guess;
    } cases[] = {
        {"/games/FIFA 11/QALV/Cams", "/games/FIFA 11/"},
        {"/opt/Program Files/Cam", "/opt/Program "},
        {"/12345678", ""},
        {"/1234567", "LP"},
        {"/games/FÏFÄ/QALV/Cäms", "/games/FÏFÄ/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toolFolder);
        toolFolder = c.toolFolder;
        // No game exists in these layouts, so Start fails; only the guess is checked.
        EXPECT_FALSE(Start());
        EXPECT_EQ(form->lp.Caption(), c.guess);
    }
}

TEST_F(StartupTest, SecondInstanceIsRefusedBeforeAnythingIsReadOrStored) {
    MakeGame();
    MakeTool();
    // The second-instance check comes before any folder is read, so nothing is stored.
    otherInstance = true;
    EXPECT_FALSE(Start());

    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Already running !");
    EXPECT_EQ(ui.Messages()[0].style, forms::kCritical);
    EXPECT_EQ(ui.Messages()[0].title, "FIFA 11 | Vandrel");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(ui.IsShown(*form));
    EXPECT_EQ(form->Text1.Text(), "");
    EXPECT_EQ(StoredPath(), "<none>");
}

TEST_F(StartupTest, MissingCompanionFileEndsTheProcessAfterTheFolderWasStored) {
    for (const char* missing : {"eas.cam", "new.cam", "kx.exe"}) {
        SCOPED_TRACE(missing);
        TempFolder fresh;
        // Each case gets a fresh root and settings store, so nothing from an earlier case is
        // stored.
        root = fresh / "FIFA 11" + platform::kSeparator;
        gameFolder = root + "Game";
        toolFolder = root + "QALV" + platform::kSeparator + "Cams";
        settings = TestSettingsStore(fresh / "config");
        MakeGame();
        MakeTool();
        MakePreviews();
        unlink((toolFolder + "/" + missing).c_str());
        ended = 0;
        EXPECT_FALSE(Start());

        EXPECT_EQ(ended, 1);
        ASSERT_FALSE(ui.Messages().empty());
        EXPECT_EQ(ui.Messages().back().text, "Missing files ! Please re-install !");
        EXPECT_EQ(ui.Messages().back().style, forms::kCritical);
        EXPECT_FALSE(ui.IsShown(*form));
        // The folder was already stored when the companion check ended the process, and the
        // previews were never loaded.
        EXPECT_EQ(StoredPath(), root);
        EXPECT_TRUE(form->Image2.Picture().IsEmpty());
    }
}

TEST_F(StartupTest, CompanionFileInPlaceOfAFolderCountsAsMissing) {
    MakeGame();
    MakeTool();
    unlink((toolFolder + "/kx.exe").c_str());
    // A folder named kx.exe fails the check, which wants a file.
    MakeFolder(toolFolder + "/kx.exe");
    EXPECT_FALSE(Start());
    EXPECT_EQ(ended, 1);
}

TEST_F(StartupTest, MissingOrRefusedPreviewLeavesOnlyItsFrameEmpty) {
    MakeGame();
    MakeTool();
    MakePreviews();
    unlink((toolFolder + "/11Dedudi_d1.jpg").c_str());
    WriteFile(toolFolder + "/11Dedudi_E.jpg", "not a picture");
    // Just over 64 MiB, which is refused, like the missing file and the one that is not a picture.
    std::filesystem::resize_file(toolFolder + "/11Dedudi_d2.jpg", (64 << 20) + 1);
    ASSERT_TRUE(Start());

    EXPECT_TRUE(form->Image3.Picture().IsEmpty());
    EXPECT_TRUE(form->Image4.Picture().IsEmpty());
    EXPECT_TRUE(form->Image5.Picture().IsEmpty());
    EXPECT_FALSE(form->Image2.Picture().IsEmpty());
    EXPECT_FALSE(form->Image6.Picture().IsEmpty());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(StartupTest, ShippedPreviewsAreDecodedAtTheSizeOfTheirFrames) {
    MakeGame();
    MakeTool();
    for (const char* name : kPreviews) {
        // The shipped previews, so the decoded sizes can be compared with their frames.
        WriteFile(toolFolder + "/" + name, ReadFile(std::string(VANDREL_ASSET_DIR) + "/" + name));
    }
    ASSERT_TRUE(Start());

    for (forms::Image* preview :
         {&form->Image2, &form->Image3, &form->Image4, &form->Image5, &form->Image6}) {
        EXPECT_EQ(preview->Picture().Width(), preview->Place().width) << preview->Name();
        EXPECT_EQ(preview->Picture().Height(), preview->Place().height) << preview->Name();
    }
}

TEST_F(StartupTest, SettingsStoreThatCannotBeWrittenLeavesTheWindowWorking) {
    MakeGame();
    MakeTool();
    WriteFile(temp / "blocked", "");
    // "blocked" is a file, so the config folder below it cannot be created.
    settings = TestSettingsStore(temp / "blocked/config");
    ASSERT_TRUE(Start());
    ExpectAccepted();
    EXPECT_EQ(form->Text1.Text(), root);
}

TEST_F(StartupTest, MouseMoveAfterTheGameFolderVanishedShowsTheCross) {
    MakeGame();
    MakeTool();
    ASSERT_TRUE(Start());
    ExpectAccepted();
    // The root is moved away while the QALV tool folder is put back under a fresh root, so only
    // the game files are gone.
    ASSERT_EQ(rename(root.c_str(), (temp / "moved").c_str()), 0);
    ASSERT_EQ(rename((temp / "moved/QALV").c_str(), (temp / "QALV").c_str()), 0);
    MakeFolder(root);
    ASSERT_EQ(rename((temp / "QALV").c_str(), (root + "QALV").c_str()), 0);

    EXPECT_TRUE(MoveOverBackground());
    ExpectRefused();
    // The refused folder is still the stored one; a refusal never erases the setting.
    EXPECT_EQ(StoredPath(), root);
}

}  // namespace
