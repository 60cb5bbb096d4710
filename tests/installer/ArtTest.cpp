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

TEST(Art, BuiltInArtIsItsFileAndDecodesToTheFilesPicture) {
    // The background is 1000x800 and the About picture's width is no multiple of four; JPEG
    // art is held as its file too.
    for (const char* name : {"background.png", "about.png", "close_normal.png", "tick.jpg"}) {
        const std::string file = ReadFile(AssetPath(name));
        EXPECT_TRUE(std::ranges::equal(FindArt(name), file, [](uint8_t a, char b) {
            return a == static_cast<uint8_t>(b);
        })) << name;
        const forms::Picture art = ArtPicture(name);
        const forms::Picture loaded = forms::Picture::Load(AssetPath(name));
        ASSERT_EQ(art.Width(), loaded.Width()) << name;
        ASSERT_EQ(art.Height(), loaded.Height()) << name;
        EXPECT_TRUE(std::ranges::equal(art.Pixels(), loaded.Pixels())) << name;
    }
    EXPECT_EQ(ArtPicture("background.png").Width(), 1000);
    EXPECT_EQ(ArtPicture("background.png").Height(), 800);
}

TEST(Art, EachPictureIsDecodedOnceAndShared) {
    StartDecodingArt("apply_hover.png");
    const forms::Picture started = ArtPicture("apply_hover.png");
    EXPECT_EQ(started.Width(), 75);
    EXPECT_EQ(started, ArtPicture("apply_hover.png"));
    EXPECT_EQ(ArtPicture("hand.png"), ArtPicture("hand.png"));
}

TEST(Art, AnUnknownNameFailsAndThePreviewsAreNotBuiltIn) {
    EXPECT_EQ(ErrorNumberOf([] { ArtPicture("missing.png"); }), platform::kErrInvalidPicture);
    StartDecodingArt("missing.bmp");
    EXPECT_EQ(ErrorNumberOf([] { ArtPicture("missing.bmp"); }), platform::kErrInvalidPicture);
    for (const char* name : {"11Dedudi_B.jpg", "11Dedudi_d1.jpg", "11Dedudi_d2.jpg",
                             "11Dedudi_E.jpg", "11Dedudi_Tele.jpg"}) {
        EXPECT_TRUE(FindArt(name).empty()) << name;
    }
}

}  // namespace
