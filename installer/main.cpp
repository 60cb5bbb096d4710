#include <csignal>

#include "forms/qt/QtApplication.h"
#include "forms/qt/QtBackend.h"
#include "installer/Art.h"
#include "installer/Program.h"
#include "platform/Errors.h"

int main(int argc, char** argv) {
    // A write past the file-size limit then fails with EFBIG, which the copy reports, instead
    // of killing the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    forms::QtApplication application(argc, argv);
    forms::QtBackend ui;
    platform::ResumeNext([&] { ui.SetHandCursor(ArtPicture("hand.png"), 5, 0); });
    return RunProgram(ui, [&ui] { return ui.Run(); });
}
