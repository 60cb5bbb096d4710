#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "forms/DecodedPixels.h"

namespace forms {

// Decodes a JPEG with libjpeg-turbo at the smallest of the scales 1/2, 1/4 and 1/8 that still
// gives at least fitWidth x fitHeight pixels, in the pictures' layout; those scales come straight
// out of the inverse DCT, so they cost a fraction of a whole decode. None when the bytes are no
// JPEG that it can read, beyond the picture limits, or no reduced scale covers the size: the
// picture is then decoded whole as any other (and refused there when it is beyond the limits).
std::optional<DecodedPixels> DecodeJpegReduced(std::span<const uint8_t> bytes, int fitWidth,
                                               int fitHeight);

}  // namespace forms
