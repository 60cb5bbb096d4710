#include "forms/Picture.h"

#include <algorithm>
#include <cstring>
#include <memory>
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
    if (!decoded.rgba) {
        throw platform::InvalidPictureError();
    }
    if (fitWidth > 0 && fitHeight > 0 && decoded.width >= fitWidth && decoded.height >= fitHeight &&
        (decoded.width > fitWidth || decoded.height > fitHeight)) {
        decoded = ScaleDown(decoded, fitWidth, fitHeight);
    }
    // The picture keeps the decoder's buffer as it is: no copy of the pixels is made.
    auto data = std::make_shared<Data>();
    data->width = decoded.width;
    data->height = decoded.height;
    data->channels = decoded.channels;
    data->pixels = std::move(decoded.rgba);
    Picture picture;
    picture.data_ = std::move(data);
    return picture;
}

std::span<const uint8_t> Picture::Pixels() const {
    if (!data_) {
        return {};
    }
    return {data_->pixels.get(),
            static_cast<size_t>(data_->width) * data_->height * data_->channels};
}

uint32_t Picture::PixelAt(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * data_->width + x) * data_->channels;
    const uint8_t* p = data_->pixels.get();
    const uint32_t alpha = data_->channels == 4 ? p[at + 3] : 0xFF;
    return uint32_t{p[at]} << 24 | uint32_t{p[at + 1]} << 16 | uint32_t{p[at + 2]} << 8 | alpha;
}

Picture Picture::TopLeft(int width, int height) const {
    if (width <= 0 || height <= 0) {
        return {};
    }
    if (!data_ || (width >= data_->width && height >= data_->height)) {
        return *this;
    }
    width = std::min(width, data_->width);
    height = std::min(height, data_->height);
    const size_t rowBytes = static_cast<size_t>(width) * data_->channels;
    const size_t stride = static_cast<size_t>(data_->width) * data_->channels;
    auto data = std::make_shared<Data>();
    data->width = width;
    data->height = height;
    data->channels = data_->channels;
    data->pixels = {new uint8_t[rowBytes * height], [](uint8_t* pixels) { delete[] pixels; }};
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        std::memcpy(data->pixels.get() + y * rowBytes, data_->pixels.get() + y * stride, rowBytes);
    }
    Picture part;
    part.data_ = std::move(data);
    return part;
}

}  // namespace forms
