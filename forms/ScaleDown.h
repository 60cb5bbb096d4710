#pragma once

#include <cstdint>

#include "forms/DecodedPixels.h"

namespace forms {

// Scales a decoder's pixels down to width x height (each no larger than the source's): each new
// pixel is the average of the source area it covers, colours weighted by their opacity. The new
// pixels keep the source's colour order, in rows of RowBytes.
DecodedPixels ScaleDown(const DecodedPixels& source, int width, int height);

}  // namespace forms
