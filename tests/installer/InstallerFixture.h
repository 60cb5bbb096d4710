#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SymbolicLinks.h"
#include "TestSettings.h"
#include "TestSupport.h"
#include "forms/scripted/ScriptedBackend.h"
#include "installer/AB.h"
#include "installer/Form1.h"
#include "platform/Errors.h"

// Thrown where the program would end at once, so that a test sees the end instead of dying.
struct ProcessEnded {};

class FakeProcesses : public platform::ProcessList {
public:
    std::vector<platform::ProcessInfo> running;
    std::vector<platform::ProcessInfo> Snapshot() override { return running; }
};

class RecordingShell : public platform::Shell {
public:
    std::vector<platform::ShellRequest> calls;
    // What each call throws once it is recorded; none when empty.
    std::exception_ptr failure;
    // Each call fails as for a program that cannot be started.
    void FailToStart() {
        failure = std::make_exception_ptr(
            platform::RuntimeError(platform::kErrFileNotFound, "cannot be started"));
    }
    void Execute(const platform::ShellRequest& request) override {
        calls.push_back(request);
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
};

// A game folder and a tool folder in their expected places, inside a given folder.
class GameLayout {
public:
    explicit GameLayout(const std::string& folder);

    // "<folder>/FIFA 11/" with its Game folder and the files the checks and commands test.
    void MakeGame();
    // "<folder>/FIFA 11/QALV/Cams" with the companion files.
    void MakeTool();

    std::string root;        // the game's installation folder, with its final "/"
    std::string gameFolder;  // root + "Game"
    std::string toolFolder;  // without a final "/"
    std::string cameraFile;  // the loose camera file under gameFolder
};

// The test's temporary folder; a base of its own, so that it exists before the game layout
// that is placed in it.
struct WithTempFolder {
    TempFolderWithLinks temp;
};

// The window on the scripted back end over a game layout in a temporary folder, settings in
// a store of the test's own, a fake process list and a recording shell.
class InstallerTest : public ::testing::Test, public WithTempFolder, public GameLayout {
protected:
    InstallerTest();

    // Builds the main window from the fixture's present members and runs its start-up; false
    // when the process ended.
    bool Start();
    // A mouse move over the window background; false when the process ended.
    bool MoveOverBackground();
    // The centre of a control, in its window's coordinates.
    static std::pair<int, int> Centre(const forms::Control& control);
    // The mouse moved over the control, or a left click on it, as its window receives them.
    void MoveOver(const forms::Control& control);
    void ClickOn(const forms::Control& control);
    std::string StoredPath();
    std::vector<std::string> MessageTexts() const;

    forms::ScriptedBackend ui;
    std::unique_ptr<platform::SettingsStore> settings;
    FakeProcesses processes;
    RecordingShell shell;
    // The shell that Start() hands the window; the recording one unless a test says otherwise.
    platform::Shell* windowShell = &shell;
    bool otherInstance = false;
    int ended = 0;
    std::unique_ptr<Services> services;
    std::unique_ptr<Form1> form;
};
