#include <string>

#include "platform/Text.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32.h"

namespace platform {

using win32::Utf8;
using win32::Wide;

// UTF-8 to the ANSI code page; a character the code page lacks becomes its best fit or "?".
std::string ToSystemCodePage(std::string_view text) {
    const std::wstring wide = Wide(text);
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::string FromSystemCodePage(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    return Utf8(wide);
}

}  // namespace platform
