#pragma once

#include <cstdint>

#include "forms/DecodedPixels.h"

namespace forms {

// Scales RGBA pixels down to width x height (each no larger than the source's): each new
// pixel is the average of the source area it covers, colours weighted by their opacity.
DecodedPixels ScaleDown(const uint8_t* rgba, int sourceWidth, int sourceHeight, int width,
                        int height);

}  // namespace forms
