#include "forms/Picture.h"

#include <fstream>
#include <iterator>

#include <stb/stb_image.h>

#include "platform/Errors.h"
#include "platform/Paths.h"

namespace forms {

Picture Picture::Load(std::string_view path) {
    std::ifstream in(platform::NativePath(path), std::ios::binary);
    if (!in) {
        throw platform::RuntimeError(platform::kErrFileNotFound, "File not found");
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    return Decode(bytes);
}

Picture Picture::Decode(std::span<const uint8_t> bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = bytes.empty()
                          ? nullptr
                          : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                  &width, &height, &channels, 4);
    if (!pixels) {
        throw platform::RuntimeError(platform::kErrInvalidPicture, "Invalid picture");
    }
    auto data = std::make_shared<Data>();
    data->width = width;
    data->height = height;
    data->rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    Picture picture;
    picture.data_ = std::move(data);
    return picture;
}

const std::vector<uint8_t>& Picture::Pixels() const {
    static const std::vector<uint8_t> none;
    return data_ ? data_->rgba : none;
}

uint32_t Picture::PixelAt(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * data_->width + x) * 4;
    const auto& p = data_->rgba;
    return uint32_t{p[at]} << 24 | uint32_t{p[at + 1]} << 16 | uint32_t{p[at + 2]} << 8 | p[at + 3];
}

}  // namespace forms
