#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "forms/DecodedPixels.h"

namespace forms {

// A decoded picture: pixels of 8-bit red, green, blue and, for a picture with transparency,
// alpha (3 or 4 bytes each: an opaque picture needs no alpha), rows top to bottom, held as the
// system draws them (the colours in kPixelOrder, rows of RowBytes). Copies share the pixels.
// Every back end and every test decodes through here, so a bad picture fails alike
// everywhere.
class Picture {
public:
    Picture() = default;

    // Reads and decodes a JPEG, BMP or PNG file. Throws RuntimeError: 53 for a missing file,
    // 75 for anything that is no regular file (a FIFO is refused without waiting for a
    // writer) or larger than 64 MiB, another number for a file that cannot be read, 481 for
    // one that holds no readable picture or one beyond the picture limits (DecodedPixels.h).
    static Picture Load(std::string_view path);
    // Loads a picture that is drawn stretched to fitWidth x fitHeight. One that is larger in
    // both directions comes out at exactly that size: a JPEG is decoded at the smallest of
    // the decoder's reduced scales that still covers the size, and what is left is scaled
    // down, each pixel the average of the area it covers. Any other picture comes out whole.
    static Picture Load(std::string_view path, int fitWidth, int fitHeight);
    // Decodes picture bytes held in memory; throws RuntimeError 481 when they hold none.
    static Picture Decode(std::span<const uint8_t> bytes);

    bool IsEmpty() const { return !data_; }
    int Width() const { return data_ ? data_->width : 0; }
    int Height() const { return data_ ? data_->height : 0; }
    // 3 (the colours) or 4 (and alpha); 0 for an empty picture.
    int BytesPerPixel() const { return data_ ? data_->channels : 0; }
    // The bytes from the start of one row to the next: RowBytes(Width(), BytesPerPixel()).
    size_t Stride() const { return data_ ? data_->stride : 0; }
    // Height() rows of Stride() bytes, each Width() pixels of BytesPerPixel() bytes in
    // kPixelOrder; empty for an empty picture. They stay where they are for as long as a copy
    // of the picture lives.
    std::span<const uint8_t> Pixels() const;
    // The RGBA value of one pixel (alpha 255 where the picture has none); the picture must not
    // be empty.
    uint32_t PixelAt(int x, int y) const;
    // The top-left part of the picture, at most width x height pixels: all of it that shows when
    // it is drawn unscaled in a place of that size. The picture itself where it is no larger,
    // else a copy of that part; an empty picture for a size of no pixels.
    Picture TopLeft(int width, int height) const;

    // Two pictures are the same when they share their pixels.
    bool operator==(const Picture& other) const { return data_ == other.data_; }

private:
    static Picture FromBytes(std::span<const uint8_t> bytes, int fitWidth, int fitHeight);
    // Holds the pixels, which must be in the pictures' layout.
    static Picture Holding(DecodedPixels pixels);

    std::shared_ptr<const DecodedPixels> data_;
};

}  // namespace forms
