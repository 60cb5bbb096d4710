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

TEST(Art, BitmapsBuiltInAsPixelsAreThePicturesOfTheirFiles) {
    // The background is 1000 pixels wide; the About picture's rows end in padding.
    for (const char* name :
         {"background.bmp", "about.bmp", "apply_hover.bmp", "close_normal.bmp"}) {
        EXPECT_GT(FindArt(name).width, 0) << name;
        const forms::Picture art = ArtPicture(name);
        const forms::Picture file = forms::Picture::Load(AssetPath(name));
        ASSERT_EQ(art.Width(), file.Width()) << name;
        ASSERT_EQ(art.Height(), file.Height()) << name;
        EXPECT_TRUE(std::ranges::equal(art.Pixels(), file.Pixels())) << name;
        // Drawn from where the program holds it, so every use shares one copy.
        EXPECT_EQ(art.Pixels().data(), ArtPicture(name).Pixels().data()) << name;
    }
}

TEST(Art, CompressedArtIsDecodedAndAnUnknownNameFails) {
    EXPECT_EQ(FindArt("icon.png").width, 0);
    EXPECT_EQ(ArtPicture("icon.png").Width(), 48);
    EXPECT_EQ(ArtPicture("tick.jpg").Height(), 27);
    EXPECT_EQ(ArtPicture("hand.png").Width(), 32);
    EXPECT_EQ(ErrorNumberOf([] { ArtPicture("missing.bmp"); }), platform::kErrInvalidPicture);
}

TEST(Art, PreviewsAreReadFromTheToolFolderNotBuiltIn) {
    for (const char* name : {"11Dedudi_B.jpg", "11Dedudi_d1.jpg", "11Dedudi_d2.jpg",
                             "11Dedudi_E.jpg", "11Dedudi_Tele.jpg"}) {
        EXPECT_TRUE(FindArt(name).bytes.empty()) << name;
    }
}

}  // namespace
