#pragma once

#include "forms/Canvas.h"
#include "forms/win32/SystemHeaders.h"
#include "forms/win32/Win32Resources.h"

namespace forms {

// The canvas on a GDI device context. Pictures are drawn straight from their own pixels, which
// are held as the system's bitmaps are.
class GdiCanvas : public Canvas {
public:
    GdiCanvas(HDC target, Win32Resources& resources) : target_(target), resources_(resources) {}

    void SetClip(const Rect& box) override;
    void ClearClip() override;
    void Fill(const Rect& box, Color color) override;
    void Frame(const Rect& box, Color color) override;
    void DrawPicture(const Picture& picture, const Rect& box, bool stretch) override;
    void DrawTextLine(std::string_view text, const Font& font, Color color,
                      const Rect& line) override;
    void DrawPushButton(const Rect& box, std::string_view caption, const Font& font,
                        bool enabled) override;
    double TextWidth(const Font& font, std::string_view text) override;
    int LineHeight(const Font& font) override;

private:
    HDC target_;
    Win32Resources& resources_;
};

}  // namespace forms
