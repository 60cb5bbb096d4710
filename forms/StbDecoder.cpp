#include "forms/StbDecoder.h"

#include <climits>

// The decoder is compiled from its single header into this file, on every platform alike, with
// the formats the program reads.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS ::forms::kMaxPictureSide
#include <stb/stb_image.h>

namespace forms {

DecodedPixels DecodeWithStb(std::span<const uint8_t> bytes) {
    DecodedPixels decoded;
    if (bytes.empty() || bytes.size() > INT_MAX) {
        return decoded;
    }
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &decoded.width,
                              &decoded.height, &channels) == 0 ||
        !WithinPictureLimits(decoded.width, decoded.height)) {
        return decoded;
    }
    // Grey becomes colour; alpha stays only where the picture has it.
    decoded.channels = channels == 2 || channels == 4 ? 4 : 3;
    decoded.pixels = {
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &decoded.width,
                              &decoded.height, &channels, decoded.channels),
        [](uint8_t* pixels) { stbi_image_free(pixels); }};
    // Packed rows, red first.
    decoded.stride = static_cast<size_t>(decoded.width) * static_cast<size_t>(decoded.channels);
    decoded.order = PixelOrder::Rgb;
    return decoded;
}

}  // namespace forms
