/*
 * Drives the main window through the scripted back end and checks what a user sees and sets off:
 * window dragging, cursors, hover looks and their reset, drawing clipped to each control, folder
 * rechecks, browse results, shell requests from links and previews, and the about window. SetUp
 * builds both layouts and shows the window before each test. Input goes through MoveOver, ClickOn
 * and MoveOverBackground, which send events to a control's parent at the control's centre. Results
 * are read from the back end, the recording shell and the settings store.
 */
#include <gtest/gtest.h>

#include "InstallerFixture.h"

namespace {

// Footer link colour when the pointer is not over it, compared with FLB(i).ForeColor() and with
// the colour of the drawn text.
constexpr forms::Color kNormal{200, 255, 0};
// Footer link colour while hovered, which stays until a move over the background.
constexpr forms::Color kHover{255, 190, 0};
// What the folder box falls back to whenever a typed or chosen folder is rejected.
constexpr const char* kHint = "Enter FIFA 11 PC path here. E.g: C:\\FIFA 11\\";

class WindowTest : public InstallerTest {
protected:
    void SetUp() override {
        MakeGame();
        MakeTool();
        // ASSERT stops the test when start-up ended the process, since every test needs a shown
        // window.
        ASSERT_TRUE(Start());
    }
    // The request the window is expected to give the shell: the main window as owner, no verb and
    // the normal show state; parameters keep the leading space the window adds.
    platform::ShellRequest Request(std::string file, std::optional<std::string> parameters,
                                   std::string folder) const {
        return {form->hWnd(),          std::nullopt,      std::move(file),
                std::move(parameters), std::move(folder), platform::kShowNormal};
    }
};

TEST_F(WindowTest, LeftPressOnTheBackgroundAloneMovesTheWindow) {
    form->MouseDown(forms::kRightButton, 0, 500, 30);
    form->MouseUp(forms::kRightButton, 0, 500, 30);
    form->MouseDown(forms::kMiddleButton, 0, 500, 30);
    form->MouseUp(forms::kMiddleButton, 0, 500, 30);
    // These are left presses too, but they land on controls, so none of them may start a drag.
    for (const forms::Control* control :
         {static_cast<forms::Control*>(&form->Image2), static_cast<forms::Control*>(&form->Text1),
          static_cast<forms::Control*>(&form->Label1(0))}) {
        ClickOn(*control);
    }
    EXPECT_EQ(ui.Moves(), 0);
    // A left press at the background point is the only input that counts as a move.
    form->MouseDown(forms::kLeftButton, 1, 500, 30);
    EXPECT_EQ(ui.Moves(), 1);
}

TEST_F(WindowTest, EachControlShowsItsDesignCursor) {
    using forms::Cursor;
    std::vector<std::pair<const forms::Control*, Cursor>> cases = {
        {&form->Text1, Cursor::IBeam},    {&form->FP_Browse, Cursor::Hand},
        {&form->Image2, Cursor::Hand},    {&form->Image3, Cursor::Hand},
        {&form->Image4, Cursor::Hand},    {&form->Image5, Cursor::Hand},
        {&form->Image6, Cursor::Hand},    {&form->FBU(1), Cursor::Hand},
        {&form->FBU(2), Cursor::Hand},    {&form->FBU(0), Cursor::Arrow},
        {&form->FBU(200), Cursor::Arrow}, {&form->IMC, Cursor::Arrow},
        {&form->IMW, Cursor::Arrow},      {&form->Image1, Cursor::Hand},
    };
    // Control arrays are listed by index range: FLB 0..5, Label1 0..3, SS 0..2.
    for (int i = 0; i <= 5; ++i) {
        cases.emplace_back(&form->FLB(i), Cursor::Hand);
    }
    for (int i = 0; i <= 3; ++i) {
        cases.emplace_back(&form->Label1(i), Cursor::Arrow);
    }
    for (int i = 0; i <= 2; ++i) {
        cases.emplace_back(&form->SS(i), Cursor::Arrow);
    }
    for (const auto& [control, cursor] : cases) {
        // The name and index are printed so that a failure inside an array points at the entry.
        EXPECT_EQ(control->MouseCursor(), cursor)
            << control->Name() << "(" << control->Index() << ")";
    }
}

TEST_F(WindowTest, HoverLooksLastUntilTheNextMoveOverTheBackground) {
    // Saved before any hover, so that the EXPECT_NE below proves the picture really changed.
    const forms::Picture normalApply = form->FBU(1).Picture();
    // Moving from one control to the next never resets the one before: FBU(1) and FBU(0) both keep
    // their hover pictures, and FLB(2) and FLB(4) both keep the hover colour.
    MoveOver(form->FBU(1));
    MoveOver(form->FBU(0));
    MoveOver(form->FLB(2));
    MoveOver(form->FLB(4));
    EXPECT_EQ(form->FBU(1).Picture(), form->HBU(1).Picture());
    EXPECT_EQ(form->FBU(0).Picture(), form->HBU(0).Picture());
    EXPECT_NE(form->FBU(1).Picture(), normalApply);
    EXPECT_EQ(form->FLB(2).ForeColor(), kHover);
    EXPECT_EQ(form->FLB(4).ForeColor(), kHover);
    // FLB(3) was never passed over, so it keeps the normal colour.
    EXPECT_EQ(form->FLB(3).ForeColor(), kNormal);

    // Only a background move resets the looks; ASSERT because an ended process would make the
    // checks below meaningless.
    ASSERT_TRUE(MoveOverBackground());
    // Index 200 is checked with 0..2: each FBU index gets back its own NBU picture.
    for (int i : {0, 1, 2, 200}) {
        EXPECT_EQ(form->FBU(i).Picture(), form->NBU(i).Picture()) << i;
    }
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(form->FLB(i).ForeColor(), kNormal) << i;
    }
}

// What the window draws of a control: the commands cut at its box.
std::vector<forms::DrawCommand> DrawnIn(forms::ScriptedBackend& ui, const forms::Control& control) {
    std::vector<forms::DrawCommand> drawn;
    // Drawing is recorded per window, which is why the parent is searched. A command is kept only
    // when its clip equals the control's place, so a control drawn twice gives two entries.
    for (const forms::DrawCommand& command : ui.Drawing(control.Parent())) {
        if (command.clip == control.Place()) {
            drawn.push_back(command);
        }
    }
    return drawn;
}

TEST_F(WindowTest, TheWindowShowsTheHoverLooksAndTheFirstLineOfALongStatus) {
    MoveOver(form->FBU(1));
    MoveOver(form->FLB(2));
    auto apply = DrawnIn(ui, form->FBU(1));
    // Exactly one command must match, so the hover picture is not drawn together with another
    // picture in the same box.
    ASSERT_EQ(apply.size(), 1u);
    EXPECT_EQ(apply[0].picture, form->HBU(1).Picture());
    auto help = DrawnIn(ui, form->FLB(2));
    ASSERT_EQ(help.size(), 1u);
    // rfind(text, 0) == 0 holds when "> Help" starts with the drawn text, which lets the drawn
    // text be cut short.
    EXPECT_EQ(std::string("> Help").rfind(help[0].text, 0), 0u) << help[0].text;
    EXPECT_EQ(help[0].color, kHover);

    ASSERT_TRUE(MoveOverBackground());
    apply = DrawnIn(ui, form->FBU(1));
    ASSERT_EQ(apply.size(), 1u);
    EXPECT_EQ(apply[0].picture, form->NBU(1).Picture());
    EXPECT_EQ(DrawnIn(ui, form->FLB(2)).at(0).color, kNormal);

    // This caption is longer than the status box. Only its first part is expected to be drawn, in
    // red.
    form->SS(1).SetCaption("> ''data0.bh'' NOT FOUND ! ACTION CANCELED ");
    const auto status = DrawnIn(ui, form->SS(1));
    ASSERT_EQ(status.size(), 1u) << "one line fits the status line's box";
    EXPECT_EQ(status[0].color, (forms::Color{255, 0, 0}));
    EXPECT_EQ(form->SS(1).Caption().rfind(status[0].text, 0), 0u) << status[0].text;
}

TEST_F(WindowTest, MovesRecheckThePartlyTypedFolder) {
    // root ends in a separator, so cutting three characters leaves a path that is not the game
    // folder. The move over FBU(200) then puts kHint in the box and hides FBU(1).
    form->Text1.SetText(root.substr(0, root.size() - 3));
    MoveOver(form->FBU(200));
    EXPECT_EQ(form->Text1.Text(), kHint);
    EXPECT_FALSE(form->FBU(1).Visible());

    // Dropping only the final separator still names the game folder. The recheck accepts it,
    // writes it back with the separator and shows FBU(1) and IMC.
    form->Text1.SetText(root.substr(0, root.size() - 1));
    ASSERT_TRUE(MoveOverBackground());
    EXPECT_EQ(form->Text1.Text(), root);
    EXPECT_TRUE(form->FBU(1).Visible());
    EXPECT_TRUE(form->IMC.Visible());
}

TEST_F(WindowTest, CompanionFileRemovedWhileRunningEndsAtTheNextBackgroundMove) {
    // The companion file is removed after a successful start. A move over a control does not
    // notice this.
    unlink((toolFolder + "/new.cam").c_str());
    MoveOver(form->FBU(1));
    EXPECT_EQ(ended, 0);
    // The fixture's endProcess throws ProcessEnded, which MoveOverBackground turns into false.
    // ended counts a single end.
    EXPECT_FALSE(MoveOverBackground());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(MessageTexts().back(), "Missing files ! Please re-install !");
}

#ifndef _WIN32
// The store file's times show a rewrite; the registry shows none.
TEST_F(WindowTest, RepeatedChecksDoNotRewriteAnUnchangedSetting) {
    const std::string file = temp / "config/QALV.ini";
    ASSERT_TRUE(PathExists(file));
    // The same inode number before and after twenty background checks is taken as the sign that
    // the store file was not replaced.
    struct stat before {};
    stat(file.c_str(), &before);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(MoveOverBackground());
    }
    struct stat after {};
    stat(file.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(StoredPath(), root);
}
#endif

TEST_F(WindowTest, FolderBrowseFillsTheFolderAndChecksIt) {
    // chosen is the dialog's answer, and nullopt means cancel. text is the box's content
    // afterwards. accepted says whether IMC shows and root is stored.
    const struct {
        std::optional<std::string> chosen;
        std::string text;
        bool accepted;
    } cases[] = {
        {root.substr(0, root.size() - 1), root, true},
        {root, root, true},
        {gameFolder, kHint, false},
        {std::nullopt, kHint, false},
        {std::string(), kHint, false},
        {std::string("/"), kHint, false},
    };
    for (const auto& c : cases) {
        // A cancel has no string, so the trace shows "<cancel>".
        SCOPED_TRACE(c.chosen.value_or("<cancel>"));
        // The stored path is reset on each round, so that a rejected case cannot pass on an
        // earlier case's stored root.
        settings->SaveSetting("QALV", "KESTOV", "path", "before");
        ui.QueueFolder(c.chosen);
        ClickOn(form->FP_Browse);
        EXPECT_EQ(form->Text1.Text(), c.text);
        EXPECT_EQ(form->IMC.Visible(), c.accepted);
        EXPECT_EQ(StoredPath(), c.accepted ? root : "before");
    }
    // Six dialogs, one per case, the cancelled and empty answers included.
    EXPECT_EQ(ui.FolderDialogs(), 6);
}

TEST_F(WindowTest, FooterLinksOpenTheirTargets) {
    const std::string site = services->sites.secondSite;
    for (int i = 0; i <= 4; ++i) {
        ClickOn(form->FLB(i));
    }
    // FLB 0 and 1 open root and its data folder, FLB 2 opens the readme in the tool folder, and
    // FLB 3 and 4 both open the second site.
    ASSERT_EQ(shell.calls.size(), 5u);
    EXPECT_EQ(shell.calls[0], Request("explorer.exe", " " + root, root));
    EXPECT_EQ(shell.calls[1], Request("explorer.exe", " " + root + "data\\", root + "data\\"));
    EXPECT_EQ(shell.calls[2], Request("notepad.exe", " readme.txt", toolFolder));
    EXPECT_EQ(shell.calls[3], Request(site, std::nullopt, toolFolder));
    EXPECT_EQ(shell.calls[4], Request(site, std::nullopt, toolFolder));

    // Once the PDF exists under QALV, FLB(2) opens it instead of the readme, with its folder as
    // the working folder.
    WriteFile(root + "QALV/Lorvendy.pdf", "%PDF");
    ClickOn(form->FLB(2));
    EXPECT_EQ(shell.calls.back(),
              Request(root + "QALV\\Lorvendy.pdf", std::nullopt, root + "QALV\\"));
}

TEST_F(WindowTest, LinksFollowTheGuessNotTheChosenFolder) {
    // Text1 is pointed elsewhere while lp's caption is set to "LP". The requests built from "LP"
    // show that these links read lp, not Text1.
    form->Text1.SetText("/somewhere else/");
    form->lp.SetCaption("LP");
    ClickOn(form->FLB(0));
    ClickOn(form->FLB(1));
    EXPECT_EQ(shell.calls[0], Request("explorer.exe", " LP", "LP"));
    EXPECT_EQ(shell.calls[1], Request("explorer.exe", " LPdata\\", "LPdata\\"));
}

TEST_F(WindowTest, ShellFailuresGiveNoMessage) {
    // From here on, every shell call is recorded and then throws a file-not-found error.
    shell.FailToStart();
    for (int i = 0; i <= 4; ++i) {
        ClickOn(form->FLB(i));
    }
    ClickOn(form->Image2);
    // Five link clicks and a preview click fail, and still no message box appears.
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(WindowTest, AboutLinkReplacesAnOpenAboutWindow) {
    ClickOn(form->FLB(5));
    AB& about = form->About();
    EXPECT_TRUE(ui.IsShown(about));
    about.Label4.SetCaption("changed");
    // A second click while the about window is shown reloads it: Label4 is back to "1.0" and the
    // main window stays shown.
    ClickOn(form->FLB(5));
    EXPECT_TRUE(ui.IsShown(about));
    EXPECT_EQ(about.Label4.Caption(), "1.0");
    EXPECT_TRUE(ui.IsShown(*form));
}

TEST_F(WindowTest, PreviewsOpenTheirPictureFilesWhateverTheFolder) {
    // A folder that does not exist, to show that the previews depend only on toolFolder.
    form->Text1.SetText("nowhere");
    const std::pair<forms::Image*, const char*> previews[] = {
        {&form->Image2, "\\11Dedudi_B.jpg"},
        {&form->Image3, "\\11Dedudi_d1.jpg"},
        {&form->Image4, "\\11Dedudi_d2.jpg"},
        {&form->Image5, "\\11Dedudi_E.jpg"},
        {&form->Image6, "\\11Dedudi_Tele.jpg"}};
    // Each name starts with a backslash because toolFolder has no final separator.
    for (const auto& [frame, name] : previews) {
        ClickOn(*frame);
        EXPECT_EQ(shell.calls.back(), Request(toolFolder + name, std::nullopt, toolFolder));
    }
    // Five requests in all, so no click opens more than one.
    EXPECT_EQ(shell.calls.size(), 5u);
}

TEST_F(WindowTest, DonationLinkLiesBelowTheWindow) {
    // Image1 lies at or below the client height, so a hit test there finds nothing and its handler
    // is called directly.
    EXPECT_EQ(form->ControlAt(370, 519), nullptr);
    EXPECT_GE(form->Image1.Place().top, form->ClientHeight());
    form->Image1_Click();
    EXPECT_EQ(shell.calls.back(), Request(services->sites.donation, std::nullopt, toolFolder));
}

TEST_F(WindowTest, AboutWindowDerivesItsCaptionAndOpensTheSites) {
    AB& about = form->About();
    about.Show();
    EXPECT_EQ(about.Caption(), "FIFA 11 | Vandrel 1.0 | ABOUT");
    EXPECT_FALSE(about.BackgroundPicture().IsEmpty());
    EXPECT_EQ(about.Label5.Caption(), "September 19th 2010");

    // After Unload, the next Show builds the caption again from the changed main caption, which
    // gives "Tool | ABOUT".
    form->SetCaption("Tool .:: extra .:: more");
    about.Unload();
    about.Show();
    EXPECT_EQ(about.Caption(), "Tool | ABOUT");

    // Clicked in the order Image3, Image2, Image1, they open the first site, then the second site
    // twice. The first request is compared whole, with the about window as owner.
    for (forms::Image* area : {&about.Image3, &about.Image2, &about.Image1}) {
        ClickOn(*area);
    }
    ASSERT_EQ(shell.calls.size(), 3u);
    const platform::ShellRequest first{about.hWnd(), std::nullopt, services->sites.firstSite,
                                       std::nullopt, toolFolder,   platform::kShowNormal};
    EXPECT_EQ(shell.calls[0], first);
    EXPECT_EQ(shell.calls[1].file, services->sites.secondSite);
    EXPECT_EQ(shell.calls[2].file, services->sites.secondSite);
    EXPECT_TRUE(ui.IsShown(about));
}

}  // namespace
