#include <malloc.h>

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
    // The threads that decode the previews and read the font configuration allocate little
    // each; sharing one heap keeps what they free for reuse instead of a heap for each.
    mallopt(M_ARENA_MAX, 1);
    const ProgramStart start;
    forms::QtApplication application(argc, argv);
    forms::QtBackend ui;
    platform::ResumeNext([&] { ui.SetHandCursor(ArtPicture("hand.png"), 5, 0); });
    return RunProgram(ui, start);
}
