#pragma once

#include <cstdint>
#include <unordered_map>

#include "forms/Canvas.h"
#include "forms/win32/SystemHeaders.h"
#include "forms/win32/Win32Resources.h"

namespace forms {

class Form;

// Pictures as bitmaps that the screen can take, each made once and kept while its form holds
// the picture.
class BitmapCache {
public:
    BitmapCache() = default;
    ~BitmapCache();
    BitmapCache(const BitmapCache&) = delete;
    BitmapCache& operator=(const BitmapCache&) = delete;

    // The picture's bitmap; null when the system could not make one.
    HBITMAP For(const Picture& picture);
    // Lets go of the bitmaps of pictures that the form no longer holds.
    void KeepOnlyThoseOf(const Form& form);

private:
    struct Bitmap {
        // A copy of the picture keeps its pixels, the entry's key, where they are.
        Picture picture;
        HBITMAP handle = nullptr;
    };
    std::unordered_map<const uint8_t*, Bitmap> bitmaps_;
};

// The canvas on a GDI device context.
class GdiCanvas : public Canvas {
public:
    GdiCanvas(HDC target, Win32Resources& resources, BitmapCache& bitmaps)
        : target_(target), resources_(resources), bitmaps_(bitmaps) {}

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
    BitmapCache& bitmaps_;
};

}  // namespace forms
