#pragma once

// The Win32 headers for this back end's sources: the platform's own way to windows.h, then the
// common controls' and the shell's declarations, which come after it.
// clang-format off
#include "platform/win32/Win32.h"
#include <commctrl.h>
#include <shlobj.h>
// clang-format on

// windows.h turns MessageBox into a macro; the forms' Backend::MessageBox keeps its name.
#undef MessageBox
