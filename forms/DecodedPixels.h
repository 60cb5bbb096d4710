#pragma once

#include <cstdint>
#include <memory>

namespace forms {

// The largest picture that is decoded, whatever a file's header claims: no side longer than
// 16384 pixels and no more than 32 Mi pixels (128 MiB decoded). A header that claims more is
// refused before any pixel memory is taken.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 25;

inline bool WithinPictureLimits(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           int64_t{width} * height <= kMaxPicturePixels;
}

// Pixels that a decoder made, top row first, freed the decoder's own way: 3 bytes each (red,
// green, blue) for a picture without transparency, else 4 (and alpha). Null pixels when the
// bytes held no picture the decoder could read.
struct DecodedPixels {
    std::unique_ptr<uint8_t, void (*)(uint8_t*)> rgba{nullptr, nullptr};
    int width = 0;
    int height = 0;
    int channels = 4;
};

}  // namespace forms
