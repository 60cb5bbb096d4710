#include "forms/qt/QtApplication.h"
#include "forms/qt/QtBackend.h"
#include "installer/Art.h"
#include "installer/Form1.h"
#include "platform/Errors.h"
#include "platform/Instance.h"

int main(int argc, char** argv) {
    forms::QtApplication application(argc, argv);
    forms::QtBackend ui;
    platform::ResumeNext([&] { ui.SetHandCursor(ArtPicture("hand.png"), 5, 0); });

    const auto settings = platform::SystemSettingsStore();
    const auto processes = platform::SystemProcessList();
    const auto shell = platform::SystemShell();
    const auto guard = platform::SystemInstanceGuard();
    Services services{ui,
                      *settings,
                      *processes,
                      *shell,
                      [&guard] { return guard->AnotherInstanceRunning(); },
                      platform::ExecutableFolder(),
                      [] { platform::EndProcessNow(); }};

    Form1 form(services);
    form.Show();
    return ui.Run();
}
