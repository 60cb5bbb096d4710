#include "installer/Program.h"

#include "installer/Form1.h"
#include "platform/Instance.h"

int RunProgram(forms::Backend& ui) {
    const auto settings = platform::SystemSettingsStore();
    const auto processes = platform::SystemProcessList();
    const auto shell = platform::SystemShell();
    const auto guard = platform::SystemInstanceGuard();
    Services services{
        .ui = ui,
        .settings = *settings,
        .processes = *processes,
        .shell = *shell,
        .anotherInstanceRunning = [&guard] { return guard->AnotherInstanceRunning(); },
        .toolFolder = platform::ExecutableFolder(),
        .endProcess = [] { platform::EndProcessNow(); },
    };

    Form1 form(services);
    form.Show();
    return ui.Run();
}
