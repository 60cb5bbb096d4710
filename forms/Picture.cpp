#include "forms/Picture.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "forms/ScaleDown.h"
#include "forms/StbDecoder.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#ifdef VANDREL_TURBOJPEG
#include "forms/TurboJpegDecoder.h"
#endif

namespace forms {
namespace {

// Pictures are read whole before they are decoded; a larger file is refused unread.
constexpr size_t kMaxFileSize = size_t{64} << 20;

// Every picture is decoded whole by stb_image, the same on every platform, except a JPEG
// drawn at half its size or less where the build has libjpeg-turbo: that one is decoded at a
// reduced scale, which costs a fraction of the time and memory.
DecodedPixels DecodeAny(std::span<const uint8_t> bytes, int fitWidth, int fitHeight) {
#ifdef VANDREL_TURBOJPEG
    if (auto reduced = DecodeJpegReduced(bytes, fitWidth, fitHeight)) {
        return std::move(*reduced);
    }
#else
    (void)fitWidth;
    (void)fitHeight;
#endif
    return DecodeWithStb(bytes);
}

// The decoder's pixels in the pictures' layout: the colours in kPixelOrder, rows of RowBytes.
// The colours are swapped where they lie; packed rows whose length is no multiple of 4 are
// copied into longer ones first.
DecodedPixels Arranged(DecodedPixels decoded) {
    const size_t stride = RowBytes(decoded.width, decoded.channels);
    if (decoded.stride != stride) {
        DecodedPixels padded =
            NewPixels(decoded.width, decoded.height, decoded.channels, decoded.order);
        const size_t rowBytes =
            static_cast<size_t>(decoded.width) * static_cast<size_t>(decoded.channels);
        for (size_t y = 0; y < static_cast<size_t>(decoded.height); ++y) {
            std::memcpy(padded.pixels.get() + y * stride, decoded.pixels.get() + y * decoded.stride,
                        rowBytes);
        }
        decoded = std::move(padded);
    }
    if (decoded.order != kPixelOrder) {
        const auto channels = static_cast<size_t>(decoded.channels);
        const size_t rowBytes = static_cast<size_t>(decoded.width) * channels;
        for (size_t y = 0; y < static_cast<size_t>(decoded.height); ++y) {
            uint8_t* row = decoded.pixels.get() + y * stride;
            for (size_t i = 0; i < rowBytes; i += channels) {
                std::swap(row[i], row[i + 2]);
            }
        }
        decoded.order = kPixelOrder;
    }
    return decoded;
}

}  // namespace

Picture Picture::Load(std::string_view path) {
    return Load(path, 0, 0);
}

Picture Picture::Load(std::string_view path, int fitWidth, int fitHeight) {
    const std::vector<uint8_t> bytes = platform::ReadRegularFile(path, kMaxFileSize);
    return FromBytes(bytes, fitWidth, fitHeight);
}

Picture Picture::Decode(std::span<const uint8_t> bytes) {
    return FromBytes(bytes, 0, 0);
}

Picture Picture::FromBytes(std::span<const uint8_t> bytes, int fitWidth, int fitHeight) {
    DecodedPixels decoded = DecodeAny(bytes, fitWidth, fitHeight);
    if (!decoded.pixels) {
        throw platform::InvalidPictureError();
    }
    if (fitWidth > 0 && fitHeight > 0 && decoded.width >= fitWidth && decoded.height >= fitHeight &&
        (decoded.width > fitWidth || decoded.height > fitHeight)) {
        decoded = ScaleDown(decoded, fitWidth, fitHeight);
    }
    return Holding(Arranged(std::move(decoded)));
}

Picture Picture::Holding(DecodedPixels pixels) {
    Picture picture;
    picture.data_ = std::make_shared<const DecodedPixels>(std::move(pixels));
    return picture;
}

std::span<const uint8_t> Picture::Pixels() const {
    if (!data_) {
        return {};
    }
    return {data_->pixels.get(), data_->stride * static_cast<size_t>(data_->height)};
}

uint32_t Picture::PixelAt(int x, int y) const {
    const uint8_t* p = data_->pixels.get() + static_cast<size_t>(y) * data_->stride +
                       static_cast<size_t>(x) * static_cast<size_t>(data_->channels);
    const int red = kPixelOrder == PixelOrder::Rgb ? 0 : 2;
    const uint32_t alpha = data_->channels == 4 ? p[3] : 0xFF;
    return uint32_t{p[red]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2 - red]} << 8 | alpha;
}

Picture Picture::TopLeft(int width, int height) const {
    if (width <= 0 || height <= 0) {
        return {};
    }
    if (!data_ || (width >= data_->width && height >= data_->height)) {
        return *this;
    }
    DecodedPixels part = NewPixels(std::min(width, data_->width), std::min(height, data_->height),
                                   data_->channels, kPixelOrder);
    const size_t rowBytes = static_cast<size_t>(part.width) * static_cast<size_t>(part.channels);
    for (size_t y = 0; y < static_cast<size_t>(part.height); ++y) {
        std::memcpy(part.pixels.get() + y * part.stride, data_->pixels.get() + y * data_->stride,
                    rowBytes);
    }
    return Holding(std::move(part));
}

}  // namespace forms
