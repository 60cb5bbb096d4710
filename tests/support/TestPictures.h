/*
 * Builds BMP and PNG files byte by byte in memory from a per-pixel callback. The detail helpers
 * write little- and big-endian integers and PNG chunks with their CRC-32. MakeBmp writes a 54-byte
 * header, then bottom-up padded rows; MakePng packs RGBA rows into one stored zlib block with its
 * Adler-32 sum and wraps it in IHDR, IDAT and IEND chunks. No state is shared between calls.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "forms/Types.h"

// Picture files built in memory, so that the tests know every pixel they decode.
namespace forms::test {

// Alpha starts at 255, so a pixel that sets only r, g and b is fully opaque.
struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};

namespace detail {

// Writes the low `bytes` bytes of value, lowest first, as BMP headers and zlib's LEN fields need.
inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

inline void PutBe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// The standard CRC-32 that PNG requires, computed bit by bit without a table.
inline uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
            // reflected polynomial is XORed in only then, with no branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

inline void PutPngChunk(std::vector<uint8_t>& out, const char (&type)[5],
                        const std::vector<uint8_t>& data) {
    PutBe32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the four type letters and the data, but not the length field.
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBe32(out, Crc32(typed.data(), typed.size()));
}

}  // namespace detail

// A 24-bit BMP: rows stored bottom-up, blue-green-red, each padded to a multiple of 4 bytes.
inline std::vector<uint8_t> MakeBmp(int width, int height,
                                    const std::function<Color(int x, int y)>& pixel) {
    // Rounds each row up to 4 bytes: width 5 gives 15 bytes, rounded to 18, so 3 bytes of padding.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const auto imageBytes = static_cast<uint32_t>(rowBytes * height);
    std::vector<uint8_t> out{'B', 'M'};
    // File size is the 14-byte file header plus the 40-byte info header plus the pixels; 54 is
    // also the pixel offset below.
    detail::PutLe(out, 54 + imageBytes, 4);
    detail::PutLe(out, 0, 4);
    detail::PutLe(out, 54, 4);
    detail::PutLe(out, 40, 4);
    detail::PutLe(out, static_cast<uint32_t>(width), 4);
    detail::PutLe(out, static_cast<uint32_t>(height), 4);
    detail::PutLe(out, 1, 2);
    detail::PutLe(out, 24, 2);
    detail::PutLe(out, 0, 4);
    detail::PutLe(out, imageBytes, 4);
    // Resolution in pixels per metre for both axes.
    detail::PutLe(out, 2835, 4);
    detail::PutLe(out, 2835, 4);
    detail::PutLe(out, 0, 4);
    detail::PutLe(out, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Color c = pixel(x, y);
            out.insert(out.end(), {c.b, c.g, c.r});
        }
        out.resize(out.size() + static_cast<size_t>(rowBytes - width * 3), 0);
    }
    return out;
}

// A BMP of one colour.
inline std::vector<uint8_t> MakeBmp(int width, int height, Color color) {
    return MakeBmp(width, height, [color](int, int) { return color; });
}

// An 8-bit RGBA PNG whose image data sits in one stored (uncompressed) deflate block.
inline std::vector<uint8_t> MakePng(int width, int height,
                                    const std::function<Rgba(int x, int y)>& pixel) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    // Adler-32 over the uncompressed bytes, which zlib appends after the deflate data.
    uint32_t a = 1;
    uint32_t b = 0;
    for (const uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // 0x78 0x01 is a zlib header whose check bits hold; the third byte opens a final stored block.
    std::vector<uint8_t> zlib{0x78, 0x01, 0x01};
    detail::PutLe(zlib, static_cast<uint32_t>(raw.size()), 2);
    // NLEN is the ones' complement of LEN: 10 raw bytes give 0x000A and 0xFFF5.
    detail::PutLe(zlib, static_cast<uint32_t>(~raw.size() & 0xFFFF), 2);
    zlib.insert(zlib.end(), raw.begin(), raw.end());
    detail::PutBe32(zlib, b << 16 | a);

    std::vector<uint8_t> header;
    detail::PutBe32(header, static_cast<uint32_t>(width));
    detail::PutBe32(header, static_cast<uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA), then compression, filter and interlace methods all 0.
    header.insert(header.end(), {8, 6, 0, 0, 0});

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    detail::PutPngChunk(out, "IHDR", header);
    detail::PutPngChunk(out, "IDAT", zlib);
    detail::PutPngChunk(out, "IEND", {});
    return out;
}

}  // namespace forms::test
