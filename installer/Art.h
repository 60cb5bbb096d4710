#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "forms/Picture.h"

// The windows' art, built into the program as the files in assets/ hold it: compressed, PNG
// (without loss) or JPEG.

// The bytes of the art file of that name ("background.png"); empty when unknown.
std::span<const uint8_t> FindArt(std::string_view fileName);

// Starts decoding the art file of that name on a thread of its own, so that the window that
// shows it finds it decoded.
void StartDecodingArt(std::string_view fileName);

// The picture of one art file, decoded once and shared by every use; waits for a decoding
// that was started. Throws RuntimeError 481 when the name is unknown or the bytes cannot be
// decoded.
forms::Picture ArtPicture(std::string_view fileName);
