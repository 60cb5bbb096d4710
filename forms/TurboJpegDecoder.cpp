/*
 * Decodes a JPEG at a reduced size with libjpeg-turbo. It checks the start-of-image marker, reads
 * the header for the full size and picks the smallest power-of-two reduction that still covers the
 * requested box. It then decodes straight into a new pixel buffer at that size. Every refusal or
 * failure returns none, so the caller decodes the picture whole instead.
 */
#include "forms/TurboJpegDecoder.h"

#include <turbojpeg.h>

#include <climits>
#include <memory>

namespace forms {

std::optional<DecodedPixels> DecodeJpegReduced(std::span<const uint8_t> bytes, int fitWidth,
                                               int fitHeight) {
    // The three bytes are the start-of-image marker and the next marker's lead byte. The size must
    // also fit the unsigned long that the turbojpeg calls take.
    if (fitWidth <= 0 || fitHeight <= 0 || bytes.size() < 3 || bytes.size() > ULONG_MAX ||
        bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) {
        return std::nullopt;
    }
    const std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitDecompress(), &tjDestroy);
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (!handle ||
        tjDecompressHeader3(handle.get(), bytes.data(), size, &width, &height, &subsampling,
                            &colorspace) != 0 ||
        !WithinPictureLimits(width, height)) {
        return std::nullopt;
    }
    tjscalingfactor scale{1, 1};
    // Halves the scale while both scaled sides still reach the box; TJSCALED rounds up. For
    // 4000x3000 fitted to 800x600: 1/2 gives 2000x1500, 1/4 gives 1000x750, 1/8 gives 500x375,
    // which is too small, so the scale is 1/4.
    for (int denominator = 2; denominator <= 8; denominator *= 2) {
        const tjscalingfactor smaller{1, denominator};
        if (TJSCALED(width, smaller) < fitWidth || TJSCALED(height, smaller) < fitHeight) {
            break;
        }
        scale = smaller;
    }
    // Even half size falls short, so a reduced decode saves nothing.
    if (scale.denom == 1) {
        return std::nullopt;
    }
    // Straight into the pictures' layout.
    DecodedPixels decoded =
        NewPixels(TJSCALED(width, scale), TJSCALED(height, scale), 3, kPixelOrder);
    // A warning (a damaged but readable file) still gives the picture, as viewers show it.
    if (tjDecompress2(handle.get(), bytes.data(), size, decoded.pixels.get(), decoded.width,
                      static_cast<int>(decoded.stride), decoded.height,
                      kPixelOrder == PixelOrder::Rgb ? TJPF_RGB : TJPF_BGR, 0) != 0 &&
        tjGetErrorCode(handle.get()) != TJERR_WARNING) {
        return std::nullopt;
    }
    return decoded;
}

}  // namespace forms
