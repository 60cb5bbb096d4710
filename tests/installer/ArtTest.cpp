/*
 * Checks the art compiled into the program against the asset files, byte for byte, and checks that
 * the background decodes at its full size. It also checks that an unknown name fails with the
 * invalid-picture error and that the previews are not among the built-in art.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestSupport.h"
#include "installer/Art.h"
#include "platform/Errors.h"

namespace {

std::string AssetPath(const char* name) {
    return std::string(VANDREL_ASSET_DIR) + "/" + name;
}

TEST(Art, BuiltInArtIsItsFilesBytesAndDecodes) {
    for (const char* name : {"background.png", "about.png", "close_normal.png", "tick.jpg"}) {
        const std::string file = ReadFile(AssetPath(name));
        // FindArt yields unsigned bytes and the file is read as chars, so each char is cast before
        // comparing; a char above 127 that stayed signed would never match its byte.
        EXPECT_TRUE(std::ranges::equal(FindArt(name), file, [](uint8_t a, char b) {
            return a == static_cast<uint8_t>(b);
        })) << name;
    }
    const forms::Picture background = ArtPicture("background.png");
    EXPECT_EQ(background.Width(), 1000);
    EXPECT_EQ(background.Height(), 800);
}

TEST(Art, AnUnknownNameFailsAndThePreviewsAreNotBuiltIn) {
    EXPECT_EQ(ErrorNumberOf([] { ArtPicture("missing.png"); }), platform::kErrInvalidPicture);
    for (const char* name : {"11Dedudi_B.jpg", "11Dedudi_d1.jpg", "11Dedudi_d2.jpg",
                             "11Dedudi_E.jpg", "11Dedudi_Tele.jpg"}) {
        EXPECT_TRUE(FindArt(name).empty()) << name;
    }
}

}  // namespace
