#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace forms {

// A decoded picture: 8-bit RGBA pixels, rows top to bottom. Copies share the pixels.
// Every back end and every test decodes through here, so a bad picture fails alike
// everywhere.
class Picture {
public:
    Picture() = default;

    // Reads and decodes a JPEG, BMP or PNG file. Throws RuntimeError: 53 for a file that
    // cannot be read, 481 for one that holds no readable picture.
    static Picture Load(std::string_view path);
    // Decodes picture bytes held in memory; throws RuntimeError 481 when they hold none.
    static Picture Decode(std::span<const uint8_t> bytes);

    bool IsEmpty() const { return !data_; }
    int Width() const { return data_ ? data_->width : 0; }
    int Height() const { return data_ ? data_->height : 0; }
    // Width() * Height() pixels of 4 bytes, red first; empty for an empty picture. They stay
    // where they are for as long as a copy of the picture lives.
    std::span<const uint8_t> Pixels() const;
    // The RGBA value of one pixel; the picture must not be empty.
    uint32_t PixelAt(int x, int y) const;

    // Two pictures are the same when they share their pixels.
    bool operator==(const Picture& other) const { return data_ == other.data_; }

private:
    // Takes the decoder's pixels as they are; throws RuntimeError 481 when it gave none.
    static Picture FromDecoder(uint8_t* pixels, int width, int height);
    // Hands the decoder's pixel buffer back to it.
    struct FreePixels {
        void operator()(uint8_t* pixels) const;
    };
    struct Data {
        int width = 0;
        int height = 0;
        std::unique_ptr<uint8_t, FreePixels> rgba;
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace forms
