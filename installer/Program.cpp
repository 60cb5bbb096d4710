/*
 * Splits the start in two: ProgramStart begins the picture loads as it is built, and RunProgram
 * builds the services, the main window and the event loop, so the loads overlap the window
 * system's start.
 */
#include "installer/Program.h"

#include "installer/Form1.h"
#include "platform/Instance.h"

ProgramStart::ProgramStart()
    : toolFolder(platform::ExecutableFolder()), pictures(std::make_shared<PictureLoads>()) {
    Form1::BeginLoadingPictures(*pictures, toolFolder);
}

int RunProgram(forms::Backend& ui, const ProgramStart& start) {
    const auto settings = platform::SystemSettingsStore();
    const auto processes = platform::SystemProcessList();
    const auto shell = platform::SystemShell();
    const auto guard = platform::SystemInstanceGuard();
    // The instance check captures guard by reference; guard outlives the form and ui.Run, so the
    // reference holds.
    Services services{
        .ui = ui,
        .settings = *settings,
        .processes = *processes,
        .shell = *shell,
        .anotherInstanceRunning = [&guard] { return guard->AnotherInstanceRunning(); },
        .toolFolder = start.toolFolder,
        .endProcess = [] { platform::EndProcessNow(); },
        .pictures = start.pictures,
    };

    Form1 form(services);
    form.Show();
    return ui.Run();
}
