#include <string>

#include "platform/Text.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32.h"

namespace platform {

// Through UTF-16, to and from the ANSI code page.
std::string ToSystemCodePage(std::string_view text) {
    return win32::ToCodePage(win32::Wide(text), CP_ACP);
}

std::string FromSystemCodePage(std::string_view bytes) {
    return win32::Utf8(win32::FromCodePage(bytes, CP_ACP));
}

}  // namespace platform
