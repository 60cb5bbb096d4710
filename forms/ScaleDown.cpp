#include "forms/ScaleDown.h"

#include <algorithm>
#include <vector>

namespace forms {
namespace {

// The source pixels that one new pixel covers along one direction, from the first on, with
// how much of each it covers in 1/destination of a source pixel: together the source size.
struct Cover {
    int first = 0;
    std::vector<uint64_t> weights;
};

std::vector<Cover> Covers(int source, int destination) {
    std::vector<Cover> covers(static_cast<size_t>(destination));
    for (int i = 0; i < destination; ++i) {
        const int64_t start = int64_t{i} * source;
        const int64_t end = start + source;
        Cover& cover = covers[static_cast<size_t>(i)];
        cover.first = static_cast<int>(start / destination);
        for (int64_t j = cover.first; j * destination < end; ++j) {
            const int64_t from = std::max(start, j * destination);
            const int64_t to = std::min(end, (j + 1) * destination);
            cover.weights.push_back(static_cast<uint64_t>(to - from));
        }
    }
    return covers;
}

uint8_t Rounded(uint64_t sum, uint64_t total) {
    return static_cast<uint8_t>((sum + total / 2) / total);
}

}  // namespace

DecodedPixels ScaleDown(const uint8_t* rgba, int sourceWidth, int sourceHeight, int width,
                        int height) {
    const std::vector<Cover> columns = Covers(sourceWidth, width);
    const std::vector<Cover> rows = Covers(sourceHeight, height);
    const uint64_t area =
        uint64_t{static_cast<uint32_t>(sourceWidth)} * static_cast<uint32_t>(sourceHeight);
    DecodedPixels scaled;
    scaled.rgba = {new uint8_t[static_cast<size_t>(width) * height * 4],
                   [](uint8_t* pixels) { delete[] pixels; }};
    scaled.width = width;
    scaled.height = height;
    uint8_t* out = scaled.rgba.get();
    for (const Cover& row : rows) {
        for (const Cover& column : columns) {
            uint64_t sums[3] = {};
            uint64_t opacity = 0;
            for (size_t y = 0; y < row.weights.size(); ++y) {
                const uint8_t* in =
                    rgba + (static_cast<size_t>(row.first + static_cast<int>(y)) * sourceWidth +
                            static_cast<size_t>(column.first)) *
                               4;
                for (size_t x = 0; x < column.weights.size(); ++x, in += 4) {
                    const uint64_t weight = row.weights[y] * column.weights[x] * in[3];
                    for (int c = 0; c < 3; ++c) {
                        sums[c] += weight * in[c];
                    }
                    opacity += weight;
                }
            }
            for (int c = 0; c < 3; ++c) {
                out[c] = opacity == 0 ? 0 : Rounded(sums[c], opacity);
            }
            out[3] = Rounded(opacity, area);
            out += 4;
        }
    }
    return scaled;
}

}  // namespace forms
