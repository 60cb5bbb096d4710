#pragma once

#include <cstdint>
#include <span>

#include "forms/DecodedPixels.h"

namespace forms {

// Decodes a whole JPEG, PNG or BMP picture.
DecodedPixels DecodeWithStb(std::span<const uint8_t> bytes);

}  // namespace forms
