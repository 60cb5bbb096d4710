#include "platform/CaseFolding.h"

#include "platform/win32/Win32.h"

namespace platform {

// Folds as the file system compares names: by the system's upper-case table for the
// characters of the basic plane; others stay as they are.
uint32_t UpperCase(uint32_t codePoint) {
    if (codePoint > 0xFFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return codePoint;
    }
    wchar_t unit = static_cast<wchar_t>(codePoint);
    CharUpperBuffW(&unit, 1);
    return unit;
}

}  // namespace platform
