/*
 * Shrinks decoded pixels by averaging areas in integer arithmetic. Covers works out, for each new
 * column and each new row, which source pixels it spans and by how much. ScaleDown multiplies a
 * row's cover by a column's cover to weight every source pixel under one new pixel.
 */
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
        // Positions are counted in 1/destination of a source pixel, in 64 bits so that i * source
        // cannot overflow. From 5 source pixels to 2: pixel 0 takes weights {2, 2, 1} from source
        // 0, and pixel 1 takes {1, 2, 2} from source 2, each summing to 5.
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
    // Rounds half up: 7 over 2 gives 4.
    return static_cast<uint8_t>((sum + total / 2) / total);
}

}  // namespace

DecodedPixels ScaleDown(const DecodedPixels& source, int width, int height) {
    const std::vector<Cover> columns = Covers(source.width, width);
    const std::vector<Cover> rows = Covers(source.height, height);
    const uint64_t area =
        uint64_t{static_cast<uint32_t>(source.width)} * static_cast<uint32_t>(source.height);
    const auto channels = static_cast<size_t>(source.channels);
    const bool alpha = channels == 4;
    DecodedPixels scaled = NewPixels(width, height, source.channels, source.order);
    for (size_t r = 0; r < rows.size(); ++r) {
        const Cover& row = rows[r];
        uint8_t* out = scaled.pixels.get() + r * scaled.stride;
        for (const Cover& column : columns) {
            uint64_t sums[3] = {};
            uint64_t opacity = 0;
            for (size_t y = 0; y < row.weights.size(); ++y) {
                const uint8_t* in =
                    source.pixels.get() +
                    static_cast<size_t>(row.first + static_cast<int>(y)) * source.stride +
                    static_cast<size_t>(column.first) * channels;
                for (size_t x = 0; x < column.weights.size(); ++x, in += channels) {
                    // Each weight also carries the pixel's opacity (255 when there is no alpha),
                    // so transparent pixels lend no colour.
                    const uint64_t weight =
                        row.weights[y] * column.weights[x] * (alpha ? in[3] : uint64_t{255});
                    for (int c = 0; c < 3; ++c) {
                        sums[c] += weight * in[c];
                    }
                    opacity += weight;
                }
            }
            for (int c = 0; c < 3; ++c) {
                // An area with no opacity at all has no colour to average and becomes 0 in each
                // colour.
                out[c] = opacity == 0 ? 0 : Rounded(sums[c], opacity);
            }
            if (alpha) {
                // The row and column weights of one new pixel sum to the source area, so opacity
                // divided by that area lands back in 0 to 255.
                out[3] = Rounded(opacity, area);
            }
            out += channels;
        }
    }
    return scaled;
}

}  // namespace forms
