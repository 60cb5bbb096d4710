#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "forms/Picture.h"

// The windows' art, built into the program from the files in assets/.

// The bytes of one art file by its file name ("background.bmp"); empty when unknown.
std::span<const uint8_t> ArtBytes(std::string_view fileName);

// The decoded picture of one art file; throws RuntimeError 481 when it cannot be decoded.
forms::Picture ArtPicture(std::string_view fileName);
