/*
 * Converts between code-page bytes and UTF-16 with the system's two-pass calls: the first, given
 * no buffer, returns the length, and the second fills a string of exactly that length. Wide and
 * Utf8 are these calls with UTF-8.
 */
#include "platform/win32/WideText.h"

#include "platform/win32/Win32.h"

namespace platform::win32 {

std::wstring FromCodePage(std::string_view bytes, unsigned codePage) {
    // Empty input returns early because the system calls treat a length of zero as a failure, not
    // as an empty text.
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

std::string ToCodePage(std::wstring_view text, unsigned codePage) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::wstring Wide(std::string_view text) {
    return FromCodePage(text, CP_UTF8);
}

std::string Utf8(std::wstring_view text) {
    return ToCodePage(text, CP_UTF8);
}

}  // namespace platform::win32
