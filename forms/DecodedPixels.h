#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace forms {

// The order of a pixel's colour bytes, alpha last where a picture has it.
enum class PixelOrder { Rgb, Bgr };

// The order that pictures are held in: the one the system's own drawing takes as it is, so that
// a back end draws straight from a picture's pixels, with no copy of its own. Windows' bitmaps
// are blue first; elsewhere red comes first.
#ifdef _WIN32
inline constexpr PixelOrder kPixelOrder = PixelOrder::Bgr;
#else
inline constexpr PixelOrder kPixelOrder = PixelOrder::Rgb;
#endif

// The bytes of one row of pictures as they are held: its pixels, padded so that every row
// starts on a 4-byte boundary, as Windows' bitmaps need.
inline size_t RowBytes(int width, int channels) {
    return (static_cast<size_t>(width) * static_cast<size_t>(channels) + 3) / 4 * 4;
}

// The largest picture that is decoded, whatever a file's header claims: no side longer than
// 16384 pixels and no more than 32 Mi pixels (128 MiB decoded). A header that claims more is
// refused before any pixel memory is taken.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 25;

inline bool WithinPictureLimits(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           int64_t{width} * height <= kMaxPicturePixels;
}

// Pixels that a decoder made, top row first, rows `stride` bytes apart, freed the decoder's own
// way: 3 bytes each for a picture without transparency, else 4 (with alpha). Null pixels when
// the bytes held no picture the decoder could read.
struct DecodedPixels {
    std::unique_ptr<uint8_t, void (*)(uint8_t*)> pixels{nullptr, nullptr};
    int width = 0;
    int height = 0;
    int channels = 4;
    size_t stride = 0;
    PixelOrder order = PixelOrder::Rgb;
};

// Room for pixels of that size with rows of RowBytes, the padding cleared.
inline DecodedPixels NewPixels(int width, int height, int channels, PixelOrder order) {
    DecodedPixels made;
    made.width = width;
    made.height = height;
    made.channels = channels;
    made.stride = RowBytes(width, channels);
    made.order = order;
    made.pixels = {new uint8_t[made.stride * static_cast<size_t>(height)](),
                   [](uint8_t* pixels) { delete[] pixels; }};
    return made;
}

}  // namespace forms
