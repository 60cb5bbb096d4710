/*
 * Decodes the built-in art bytes that FindArt finds into a picture.
 */
#include "installer/Art.h"

forms::Picture ArtPicture(std::string_view fileName) {
    return forms::Picture::Decode(FindArt(fileName));
}
