#include <string>

#include "platform/Text.h"
#include "platform/win32/Win32.h"

namespace platform {

namespace {

std::wstring Widen(std::string_view bytes, UINT codePage) {
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring& wide, UINT codePage) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace

// UTF-8 to the ANSI code page; a character the code page lacks becomes its best fit or "?".
std::string ToSystemCodePage(std::string_view text) {
    return Narrow(Widen(text, CP_UTF8), CP_ACP);
}

std::string FromSystemCodePage(std::string_view bytes) {
    return Narrow(Widen(bytes, CP_ACP), CP_UTF8);
}

}  // namespace platform
