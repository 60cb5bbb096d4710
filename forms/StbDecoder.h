#pragma once

#include <cstdint>
#include <span>

#include "forms/DecodedPixels.h"

namespace forms {

// Decodes a whole JPEG, PNG or BMP picture; null pixels for one beyond the picture limits.
DecodedPixels DecodeWithStb(std::span<const uint8_t> bytes);

}  // namespace forms
