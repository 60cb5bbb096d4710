#include "installer/Art.h"

forms::Picture ArtPicture(std::string_view fileName) {
    const ArtData art = FindArt(fileName);
    if (art.width > 0) {
        return forms::Picture::Wrap(art.bytes, art.width, art.height);
    }
    return forms::Picture::Decode(art.bytes);
}
