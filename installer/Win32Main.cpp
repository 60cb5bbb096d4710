#include "forms/win32/Win32Backend.h"
#include "installer/Program.h"

// The program's resources give the windows its icon and hand cursor (Vandrel.rc).
int main() {
    forms::Win32Backend ui;
    return RunProgram(ui);
}
