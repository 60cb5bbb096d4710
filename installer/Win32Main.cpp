#include <exception>

#include "forms/win32/Win32Backend.h"
#include "installer/Program.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32.h"

// The program's resources give the windows its icon and hand cursor (Vandrel.rc).
int main() {
    try {
        const ProgramStart start;
        forms::Win32Backend ui;
        return RunProgram(ui, start);
    } catch (const std::exception& error) {
        // A GUI program has no console: what ends it is said in a box, not lost.
        MessageBoxW(nullptr, platform::win32::Wide(error.what()).c_str(), L"FIFA 11 | Vandrel",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
}
