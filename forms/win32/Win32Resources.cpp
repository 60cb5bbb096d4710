/*
 * Converts form values into GDI ones and owns the GDI objects that the windows share. Cursors and
 * icons are loaded once in the constructor. Fonts are made on their first request and cached, and
 * they are deleted along with the icons in the destructor.
 */
#include "forms/win32/Win32Resources.h"

#include <cmath>

#include "platform/win32/WideText.h"

namespace forms {

COLORREF ToColorRef(Color color) {
    return RGB(color.r, color.g, color.b);
}

RECT ToRECT(const Rect& rect) {
    // Rect gives a position and a size, while RECT gives two corners. For example, {10, 20, 30,
    // 40} becomes {10, 20, 40, 60}.
    return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
}

Win32Resources::Win32Resources() {
    const HINSTANCE program = GetModuleHandleW(nullptr);
    hand_ = LoadCursorW(program, L"HAND");
    if (!hand_) {
        // Without a "HAND" resource, the system's shared hand cursor is used. The destructor frees
        // no cursor.
        hand_ = LoadCursorA(nullptr, IDC_HAND);
    }
    bigIcon_ =
        static_cast<HICON>(LoadImageW(program, L"APP", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                      GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    smallIcon_ =
        static_cast<HICON>(LoadImageW(program, L"APP", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

Win32Resources::~Win32Resources() {
    for (const auto& [font, handle] : fonts_) {
        DeleteObject(handle);
    }
    if (bigIcon_) {
        DestroyIcon(bigIcon_);
    }
    if (smallIcon_) {
        DestroyIcon(smallIcon_);
    }
}

HCURSOR Win32Resources::CursorFor(Cursor cursor) const {
    switch (cursor) {
        case Cursor::Hand:
            return hand_;
        case Cursor::IBeam:
            return LoadCursorA(nullptr, IDC_IBEAM);
        case Cursor::Arrow:
            break;
    }
    return LoadCursorA(nullptr, IDC_ARROW);
}

HFONT Win32Resources::FontFor(const Font& font) {
    // The cache is searched in a straight line using Font's ==, so each distinct font is created
    // only once.
    for (const auto& [made, handle] : fonts_) {
        if (made == font) {
            return handle;
        }
    }
    // Points become pixels at 96 to the inch, and the negative sign asks for character height. For
    // example, 9.75 points gives 13 pixels, so the height is -13.
    const int height = -static_cast<int>(std::lround(font.points * 96 / 72));
    const HFONT handle =
        CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, platform::win32::Wide(font.family).c_str());
    fonts_.emplace_back(font, handle);
    return handle;
}

}  // namespace forms
