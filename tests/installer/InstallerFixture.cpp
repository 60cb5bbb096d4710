/*
 * Builds the game and tool layouts on disk and the window fixture that the installer tests share.
 * Start puts Services together from the fixture's members. Its endProcess counts the end and
 * throws ProcessEnded, so Start and MoveOverBackground return false and the test run goes on. The
 * mouse helpers send events to a control's parent at the control's centre.
 */
#include "InstallerFixture.h"

#include "platform/Paths.h"

namespace {

const std::string kSep(1, platform::kSeparator);

}  // namespace

// root keeps a final separator so that names can be appended to it directly. toolFolder has none.
GameLayout::GameLayout(const std::string& folder)
    : root(folder + kSep + "FIFA 11" + kSep),
      gameFolder(root + "Game"),
      toolFolder(root + "QALV" + kSep + "Cams"),
      cameraFile(gameFolder + kSep + "data" + kSep + "camera" + kSep + "fifacamera.dat") {}

// temp.path() is usable here because WithTempFolder is listed as a base before GameLayout, so it
// is built first.
InstallerTest::InstallerTest()
    : GameLayout(temp.path()), settings(TestSettingsStore(temp / "config")) {}

void GameLayout::MakeGame() {
    MakeFolder(root);
    MakeFolder(gameFolder);
    for (const char* name : {"fifa.exe", "data3.big", "data0.big", "data0.bh"}) {
        WriteFile(gameFolder + "/" + name, name);
    }
}

void GameLayout::MakeTool() {
    // MakeTool may run without MakeGame, so root is made only when it is missing.
    if (!PathExists(root)) {
        MakeFolder(root);
    }
    MakeFolder(root + "QALV");
    MakeFolder(toolFolder);
    WriteFile(toolFolder + "/eas.cam", "stock camera");
    WriteFile(toolFolder + "/new.cam", "patched camera");
    WriteFile(toolFolder + "/kx.exe", "archive tool");
}

bool InstallerTest::Start() {
    // The old form goes first because it was built over the services that are about to be
    // replaced.
    form.reset();
    services = std::make_unique<Services>(Services{
        .ui = ui,
        .settings = *settings,
        .processes = processes,
        .shell = *windowShell,
        .anotherInstanceRunning = [this] { return otherInstance; },
        .toolFolder = toolFolder,
        .endProcess =
            [this] {
                ++ended;
                throw ProcessEnded{};
            },
    });
    form = std::make_unique<Form1>(*services);
    try {
        // Show runs the start-up checks. An end they call for arrives here as ProcessEnded.
        form->Show();
    } catch (const ProcessEnded&) {
        return false;
    }
    return true;
}

bool InstallerTest::MoveOverBackground() {
    try {
        form->MouseMove(0, 0, 500, 30);
    } catch (const ProcessEnded&) {
        return false;
    }
    return true;
}

std::pair<int, int> InstallerTest::Centre(const forms::Control& control) {
    const forms::Rect r = control.Place();
    // Integer halves: a box 5 wide at left 10 gives x = 12.
    return {r.left + r.width / 2, r.top + r.height / 2};
}

void InstallerTest::MoveOver(const forms::Control& control) {
    const auto [x, y] = Centre(control);
    control.Parent().MouseMove(0, 0, x, y);
}

void InstallerTest::ClickOn(const forms::Control& control) {
    const auto [x, y] = Centre(control);
    // A press and a release at the same point make one click.
    control.Parent().MouseDown(forms::kLeftButton, 0, x, y);
    control.Parent().MouseUp(forms::kLeftButton, 0, x, y);
}

std::string InstallerTest::StoredPath() {
    return settings->GetSetting("QALV", "KESTOV", "path", "<none>");
}

std::vector<std::string> InstallerTest::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : ui.Messages()) {
        texts.push_back(message.text);
    }
    return texts;
}
