#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "forms/Picture.h"

// The windows' art, built into the program from the files in assets/.

// One art file as the program holds it: an uncompressed bitmap as its pixels (RGBA, top row
// first, width x height), any other picture as its file's bytes (width and height 0).
struct ArtData {
    std::span<const uint8_t> bytes;
    int width = 0;
    int height = 0;
};

// The art file of that name ("background.bmp"); no bytes when unknown.
ArtData FindArt(std::string_view fileName);

// The picture of one art file, drawn from the program's own copy where that is its pixels;
// throws RuntimeError 481 when it cannot be decoded.
forms::Picture ArtPicture(std::string_view fileName);
