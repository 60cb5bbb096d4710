/*
 * Carries out the forms' drawing calls on one GDI device context. Brushes are made and deleted
 * within each call, while fonts come from the shared resources, which keep them. Text goes from
 * UTF-8 to UTF-16 before each GDI call. Each text or measuring call selects its font into the
 * context and leaves it selected there.
 */
#include "forms/win32/GdiCanvas.h"

#include <string>

#include "platform/win32/WideText.h"

namespace forms {
namespace {

// Pictures are held as the system's bitmaps are, blue first, which the drawing relies on.
static_assert(kPixelOrder == PixelOrder::Bgr);

}  // namespace

void GdiCanvas::SetClip(const Rect& box) {
    // Clearing first makes the new clip replace the old one rather than narrow it; without it two
    // calls in a row would leave only their overlap drawable.
    SelectClipRgn(target_, nullptr);
    // Right and bottom are exclusive here: a box at left 10 with width 5 lets columns 10 to 14 be
    // drawn.
    IntersectClipRect(target_, box.left, box.top, box.left + box.width, box.top + box.height);
}

void GdiCanvas::ClearClip() {
    SelectClipRgn(target_, nullptr);
}

void GdiCanvas::Fill(const Rect& box, Color color) {
    const RECT area = ToRECT(box);
    const HBRUSH brush = CreateSolidBrush(ToColorRef(color));
    FillRect(target_, &area, brush);
    // The brush is deleted as soon as FillRect returns, so none is held between calls.
    DeleteObject(brush);
}

void GdiCanvas::Frame(const Rect& box, Color color) {
    const RECT area = ToRECT(box);
    const HBRUSH brush = CreateSolidBrush(ToColorRef(color));
    // FrameRect draws a border one pixel wide just inside the box, with the same brush handling as
    // Fill.
    FrameRect(target_, &area, brush);
    DeleteObject(brush);
}

void GdiCanvas::DrawPicture(const Picture& picture, const Rect& box, bool stretch) {
    // The picture's own pixels as a device-independent bitmap: top row first, as many bytes a
    // pixel as the picture has (alpha is not drawn).
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width();
    // A negative height makes the bitmap top-down: a picture of 20 rows gives -20, and row 0 of
    // the pixels is drawn at the box's top.
    info.bmiHeader.biHeight = -picture.Height();
    info.bmiHeader.biPlanes = 1;
    // Three bytes a pixel gives 24 bits and four gives 32.
    info.bmiHeader.biBitCount = static_cast<WORD>(picture.BytesPerPixel() * 8);
    info.bmiHeader.biCompression = BI_RGB;
    const void* bits = picture.Pixels().data();
    if (stretch) {
        // Each pixel takes the colour of the picture's pixel under it, as on every back end.
        SetStretchBltMode(target_, COLORONCOLOR);
        StretchDIBits(target_, box.left, box.top, box.width, box.height, 0, 0, picture.Width(),
                      picture.Height(), bits, &info, DIB_RGB_COLORS, SRCCOPY);
    } else {
        SetDIBitsToDevice(target_, box.left, box.top, static_cast<DWORD>(picture.Width()),
                          static_cast<DWORD>(picture.Height()), 0, 0, 0,
                          static_cast<UINT>(picture.Height()), bits, &info, DIB_RGB_COLORS);
    }
}

void GdiCanvas::DrawTextLine(std::string_view text, const Font& font, Color color,
                             const Rect& line) {
    SelectObject(target_, resources_.FontFor(font));
    // A transparent background means only the glyphs are painted, so whatever lies behind the line
    // stays in view.
    SetBkMode(target_, TRANSPARENT);
    SetTextColor(target_, ToColorRef(color));
    const std::wstring shown = platform::win32::Wide(text);
    RECT box = ToRECT(line);
    // DT_NOPREFIX draws an ampersand as itself rather than as an underline mark, and DT_SINGLELINE
    // keeps the text on one line even if it holds a line break.
    DrawTextW(target_, shown.c_str(), static_cast<int>(shown.size()), &box,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

void GdiCanvas::DrawPushButton(const Rect& box, std::string_view caption, const Font& font,
                               bool enabled) {
    RECT area = ToRECT(box);
    // The system draws the button's face and edges, and DFCS_INACTIVE gives it the disabled look.
    DrawFrameControl(target_, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (enabled ? 0 : DFCS_INACTIVE));
    SelectObject(target_, resources_.FontFor(font));
    SetBkMode(target_, TRANSPARENT);
    // The caption takes the system's button-text colour, or its grey-text colour when disabled, to
    // match the face just drawn.
    SetTextColor(target_, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const std::wstring shown = platform::win32::Wide(caption);
    DrawTextW(target_, shown.c_str(), static_cast<int>(shown.size()), &area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

double GdiCanvas::TextWidth(const Font& font, std::string_view text) {
    SelectObject(target_, resources_.FontFor(font));
    const std::wstring shown = platform::win32::Wide(text);
    SIZE size{};
    GetTextExtentPoint32W(target_, shown.c_str(), static_cast<int>(shown.size()), &size);
    // The extent is a whole number of pixels, returned as a double to fit the canvas interface.
    return static_cast<double>(size.cx);
}

int GdiCanvas::LineHeight(const Font& font) {
    SelectObject(target_, resources_.FontFor(font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(target_, &metrics);
    // tmHeight is the font's ascent plus descent, without the external leading.
    return metrics.tmHeight;
}

}  // namespace forms
