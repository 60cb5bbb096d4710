#pragma once

#include "forms/Backend.h"

// The program's run on any window system: wires the system's services to the main window,
// shows it and hands over to the back end's event loop, whose exit code it returns.
int RunProgram(forms::Backend& ui);
