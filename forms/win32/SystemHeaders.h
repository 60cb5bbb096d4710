#pragma once

// The Win32 headers, for the sources of this back end only.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <shlobj.h>

// windows.h turns MessageBox into a macro; the forms' Backend::MessageBox keeps its name.
#undef MessageBox
