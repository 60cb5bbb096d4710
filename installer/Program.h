#pragma once

#include <memory>
#include <string>

#include "forms/Backend.h"
#include "installer/PictureLoads.h"

// What the program does first, before the window system starts: it finds its folder and begins
// the main window's slowest pictures on threads of their own, which run while the window system
// comes up.
struct ProgramStart {
    ProgramStart();

    std::string toolFolder;
    std::shared_ptr<PictureLoads> pictures;
};

// The program's run on any window system: wires the system's services to the main window,
// shows it and hands over to the back end's event loop, whose exit code it returns.
int RunProgram(forms::Backend& ui, const ProgramStart& start);
