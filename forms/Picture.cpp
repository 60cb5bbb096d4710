#include "forms/Picture.h"

#include <cstdio>
#include <memory>

#include <stb/stb_image.h>

#include "platform/Errors.h"
#include "platform/Paths.h"

namespace forms {

Picture Picture::Load(std::string_view path) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(
        std::fopen(platform::NativePath(path).c_str(), "rb"), &std::fclose);
    if (!file) {
        throw platform::FileNotFoundError();
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_file(file.get(), &width, &height, &channels, 4);
    return FromDecoder(pixels, width, height);
}

Picture Picture::Decode(std::span<const uint8_t> bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = bytes.empty()
                          ? nullptr
                          : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                  &width, &height, &channels, 4);
    return FromDecoder(pixels, width, height);
}

Picture Picture::FromDecoder(uint8_t* pixels, int width, int height) {
    if (!pixels) {
        throw platform::InvalidPictureError();
    }
    // The picture keeps the decoder's buffer as it is: no copy of the pixels is made.
    std::unique_ptr<uint8_t, FreePixels> owned(pixels);
    auto data = std::make_shared<Data>();
    data->width = width;
    data->height = height;
    data->rgba = std::move(owned);
    Picture picture;
    picture.data_ = std::move(data);
    return picture;
}

void Picture::FreePixels::operator()(uint8_t* pixels) const {
    stbi_image_free(pixels);
}

std::span<const uint8_t> Picture::Pixels() const {
    if (!data_) {
        return {};
    }
    return {data_->rgba.get(), static_cast<size_t>(data_->width) * data_->height * 4};
}

uint32_t Picture::PixelAt(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * data_->width + x) * 4;
    const uint8_t* p = data_->rgba.get();
    return uint32_t{p[at]} << 24 | uint32_t{p[at + 1]} << 16 | uint32_t{p[at + 2]} << 8 | p[at + 3];
}

}  // namespace forms
