#pragma once

#include <cstdint>
#include <memory>

namespace forms {

// Pixels that a decoder made: RGBA, top row first, freed the decoder's own way. Null pixels
// when the bytes held no picture the decoder could read.
struct DecodedPixels {
    std::unique_ptr<uint8_t, void (*)(uint8_t*)> rgba{nullptr, nullptr};
    int width = 0;
    int height = 0;
};

}  // namespace forms
