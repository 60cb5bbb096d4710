#pragma once

#include <cstdint>

namespace platform {

// The upper-case form of a Unicode code point by the system's case tables; the point itself
// when it has none. Each platform folds as its own file names do.
uint32_t UpperCase(uint32_t codePoint);

}  // namespace platform
