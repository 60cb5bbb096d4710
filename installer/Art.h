#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "forms/Picture.h"

// The windows' art, built into the program as the files in assets/ hold it: compressed, PNG
// (without loss) or JPEG.

// The bytes of the art file of that name ("background.png"); empty when unknown.
std::span<const uint8_t> FindArt(std::string_view fileName);

// The picture of one art file; throws RuntimeError 481 when the name is unknown or its bytes
// cannot be decoded.
forms::Picture ArtPicture(std::string_view fileName);
