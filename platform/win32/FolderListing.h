#pragma once

#include "platform/win32/Win32.h"

namespace platform::win32 {

// The system call that gives a folder listing its next entry. Tests put one in its place that
// fails as a system can (a network share gone in mid-listing).
using FindNextEntry = BOOL(WINAPI*)(HANDLE search, WIN32_FIND_DATAW* entry);
extern FindNextEntry findNextEntry;

}  // namespace platform::win32
