#pragma once

#include <string_view>

#include "forms/Picture.h"
#include "forms/Types.h"

namespace forms {

// What a back end draws with: a few primitives in the window's client pixels. The forms decide
// what goes where (FormPainter.h); a back end only puts pixels on its surface.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Everything drawn after this lands inside the box only, until the clip is set again or
    // cleared.
    virtual void SetClip(const Rect& box) = 0;
    virtual void ClearClip() = 0;
    virtual void Fill(const Rect& box, Color color) = 0;
    // A flat single line on the outermost pixels of the box.
    virtual void Frame(const Rect& box, Color color) = 0;
    // The picture stretched over the box, else unscaled from the box's corner and cut at its
    // edges.
    virtual void DrawPicture(const Picture& picture, const Rect& box, bool stretch) = 0;
    // One line of text from the line box's top left corner, cut at the box's edges.
    virtual void DrawTextLine(std::string_view text, const Font& font, Color color,
                              const Rect& line) = 0;
    // A raised push button with its caption centred, greyed when disabled.
    virtual void DrawPushButton(const Rect& box, std::string_view caption, const Font& font,
                                bool enabled) = 0;

    // The drawn width of the text in the font, in pixels.
    virtual double TextWidth(const Font& font, std::string_view text) = 0;
    // The height of one line of text in the font, in pixels.
    virtual int LineHeight(const Font& font) = 0;
};

}  // namespace forms
