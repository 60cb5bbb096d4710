#include "InstallerFixture.h"

GameLayout::GameLayout()
    : root(temp / "FIFA 11/"),
      gameFolder(root + "Game"),
      toolFolder(root + "QALV/Cams"),
      cameraFile(gameFolder + "/data/camera/fifacamera.dat") {}

InstallerTest::InstallerTest() : settings(TestSettingsStore(temp / "config")) {}

void GameLayout::MakeGame() {
    MakeFolder(root);
    MakeFolder(gameFolder);
    for (const char* name : {"fifa.exe", "data3.big", "data0.big", "data0.bh"}) {
        WriteFile(gameFolder + "/" + name, name);
    }
}

void GameLayout::MakeTool() {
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
    form.reset();
    services = std::make_unique<Services>(Services{ui, *settings, processes, *windowShell,
                                                   [this] { return otherInstance; }, toolFolder,
                                                   [this] {
                                                       ++ended;
                                                       throw ProcessEnded{};
                                                   }});
    form = std::make_unique<Form1>(*services);
    try {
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
