#include "forms/win32/GdiCanvas.h"

#include <algorithm>
#include <string>
#include <vector>

#include "forms/Form.h"
#include "platform/win32/WideText.h"

namespace forms {
namespace {

RECT ToRECT(const Rect& rect) {
    return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
}

}  // namespace

BitmapCache::~BitmapCache() {
    for (auto& [pixels, bitmap] : bitmaps_) {
        DeleteObject(bitmap.handle);
    }
}

HBITMAP BitmapCache::For(const Picture& picture) {
    Bitmap& bitmap = bitmaps_[picture.Pixels().data()];
    if (bitmap.handle) {
        return bitmap.handle;
    }
    bitmap.picture = picture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -picture.Height();
    info.bmiHeader.biPlanes = 1;
    // As many bytes a pixel as the picture has; the system's rows end on a 4-byte boundary.
    const auto channels = static_cast<size_t>(picture.BytesPerPixel());
    info.bmiHeader.biBitCount = static_cast<WORD>(channels * 8);
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap.handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap.handle) {
        return nullptr;
    }
    // The forms' pixels are red first; the system's are blue first.
    const size_t rowBytes = static_cast<size_t>(picture.Width()) * channels;
    const size_t stride = (rowBytes + 3) / 4 * 4;
    const uint8_t* in = picture.Pixels().data();
    for (size_t y = 0; y < static_cast<size_t>(picture.Height()); ++y) {
        uint8_t* out = static_cast<uint8_t*>(bits) + y * stride;
        for (size_t i = 0; i < rowBytes; i += channels, in += channels) {
            out[i] = in[2];
            out[i + 1] = in[1];
            out[i + 2] = in[0];
            if (channels == 4) {
                out[i + 3] = in[3];
            }
        }
    }
    return bitmap.handle;
}

void BitmapCache::KeepOnlyThoseOf(const Form& form) {
    std::vector<const uint8_t*> held{form.BackgroundPicture().Pixels().data()};
    for (const auto& control : form.Controls()) {
        if (const auto* image = As<Image>(*control)) {
            held.push_back(image->Picture().Pixels().data());
        }
    }
    std::erase_if(bitmaps_, [&held](const auto& entry) {
        const bool unused = std::find(held.begin(), held.end(), entry.first) == held.end();
        if (unused) {
            DeleteObject(entry.second.handle);
        }
        return unused;
    });
}

void GdiCanvas::SetClip(const Rect& box) {
    SelectClipRgn(target_, nullptr);
    IntersectClipRect(target_, box.left, box.top, box.left + box.width, box.top + box.height);
}

void GdiCanvas::ClearClip() {
    SelectClipRgn(target_, nullptr);
}

void GdiCanvas::Fill(const Rect& box, Color color) {
    const RECT area = ToRECT(box);
    const HBRUSH brush = CreateSolidBrush(ToColorRef(color));
    FillRect(target_, &area, brush);
    DeleteObject(brush);
}

void GdiCanvas::Frame(const Rect& box, Color color) {
    const RECT area = ToRECT(box);
    const HBRUSH brush = CreateSolidBrush(ToColorRef(color));
    FrameRect(target_, &area, brush);
    DeleteObject(brush);
}

void GdiCanvas::DrawPicture(const Picture& picture, const Rect& box, bool stretch) {
    const HDC source = CreateCompatibleDC(target_);
    const HGDIOBJ old = SelectObject(source, bitmaps_.For(picture));
    if (stretch) {
        // Each pixel takes the colour of the picture's pixel under it, as on every back end.
        SetStretchBltMode(target_, COLORONCOLOR);
        StretchBlt(target_, box.left, box.top, box.width, box.height, source, 0, 0, picture.Width(),
                   picture.Height(), SRCCOPY);
    } else {
        BitBlt(target_, box.left, box.top, picture.Width(), picture.Height(), source, 0, 0,
               SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
}

void GdiCanvas::DrawTextLine(std::string_view text, const Font& font, Color color,
                             const Rect& line) {
    SelectObject(target_, resources_.FontFor(font));
    SetBkMode(target_, TRANSPARENT);
    SetTextColor(target_, ToColorRef(color));
    const std::wstring shown = platform::win32::Wide(text);
    RECT box = ToRECT(line);
    DrawTextW(target_, shown.c_str(), static_cast<int>(shown.size()), &box,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

void GdiCanvas::DrawPushButton(const Rect& box, std::string_view caption, const Font& font,
                               bool enabled) {
    RECT area = ToRECT(box);
    DrawFrameControl(target_, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (enabled ? 0 : DFCS_INACTIVE));
    SelectObject(target_, resources_.FontFor(font));
    SetBkMode(target_, TRANSPARENT);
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
    return static_cast<double>(size.cx);
}

int GdiCanvas::LineHeight(const Font& font) {
    SelectObject(target_, resources_.FontFor(font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(target_, &metrics);
    return metrics.tmHeight;
}

}  // namespace forms
