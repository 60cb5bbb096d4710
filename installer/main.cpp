#include "forms/qt/QtApplication.h"
#include "forms/qt/QtBackend.h"
#include "installer/Art.h"
#include "installer/Program.h"
#include "platform/Errors.h"

int main(int argc, char** argv) {
    forms::QtApplication application(argc, argv);
    forms::QtBackend ui;
    platform::ResumeNext([&] { ui.SetHandCursor(ArtPicture("hand.png"), 5, 0); });
    return RunProgram(ui, [&ui] { return ui.Run(); });
}
