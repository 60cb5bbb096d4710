#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPictures.h"
#include "TestSupport.h"
#include "forms/Picture.h"
#include "platform/Errors.h"

namespace forms {
namespace {

// A colour that tells each pixel's place apart; rows and columns both show.
Color ColorAt(int x, int y) {
    return {static_cast<uint8_t>(10 + 40 * x), static_cast<uint8_t>(200 - 50 * y), 77};
}

uint32_t Packed(Color c, uint8_t alpha = 255) {
    return uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 | alpha;
}

// Picture files in a folder of the test's own.
class PictureFiles : public ::testing::Test {
protected:
    // Writes the bytes to a file in the folder and gives its path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        return WriteFile(folder / name, std::string(bytes.begin(), bytes.end()));
    }

    TempFolder folder;
};

TEST(PictureDecode, BmpRowsComeOutTopDownWithTheirPaddingSkipped) {
    // Three pixels of 3 bytes leave each stored row 3 bytes of padding.
    const Picture picture = Picture::Decode(test::MakeBmp(3, 2, ColorAt));
    ASSERT_EQ(picture.Width(), 3);
    ASSERT_EQ(picture.Height(), 2);
    ASSERT_EQ(picture.Pixels().size(), 3u * 2 * 4);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(picture.PixelAt(x, y), Packed(ColorAt(x, y))) << x << "," << y;
        }
    }
}

TEST(PictureDecode, PngKeepsItsAlpha) {
    const Picture picture = Picture::Decode(test::MakePng(2, 2, [](int x, int y) {
        return test::Rgba{static_cast<uint8_t>(x * 200), static_cast<uint8_t>(y * 100), 30,
                          static_cast<uint8_t>(x == y ? 255 : 64)};
    }));
    ASSERT_EQ(picture.Width(), 2);
    ASSERT_EQ(picture.Height(), 2);
    EXPECT_EQ(picture.PixelAt(0, 0), 0x00001EFFu);
    EXPECT_EQ(picture.PixelAt(1, 0), 0xC8001E40u);
    EXPECT_EQ(picture.PixelAt(0, 1), 0x00641E40u);
    EXPECT_EQ(picture.PixelAt(1, 1), 0xC8641EFFu);
}

TEST(PictureDecode, BytesWithoutAPictureFailWith481) {
    const std::vector<uint8_t> cut(test::MakeBmp(4, 4, Color{1, 2, 3}));
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        std::vector<uint8_t>(cut.begin(), cut.begin() + 20),
    };
    for (const auto& bytes : cases) {
        EXPECT_EQ(ErrorNumberOf([&] { Picture::Decode(bytes); }), platform::kErrInvalidPicture)
            << bytes.size() << " bytes";
    }
}

TEST(PictureDecode, CopiesShareTheirPixelsAndDecodesDoNot) {
    const auto bytes = test::MakeBmp(1, 1, Color{9, 9, 9});
    const Picture first = Picture::Decode(bytes);
    const Picture copy = first;
    EXPECT_EQ(copy, first);
    EXPECT_EQ(copy.Pixels().data(), first.Pixels().data());
    EXPECT_FALSE(Picture::Decode(bytes) == first);
    EXPECT_TRUE(Picture().IsEmpty());
    EXPECT_EQ(Picture().Width(), 0);
}

TEST_F(PictureFiles, LoadReadsAPictureFile) {
    const Picture picture = Picture::Load(Write("art.bmp", test::MakeBmp(3, 2, ColorAt)));
    ASSERT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.PixelAt(2, 1), Packed(ColorAt(2, 1)));
}

TEST_F(PictureFiles, LoadFailsWith53ForAMissingFileAnd481ForANonPicture) {
    const std::string text = Write("notes.bmp", {'n', 'o', 't', ' ', 'a', 'r', 't'});
    EXPECT_EQ(ErrorNumberOf([&] { Picture::Load(folder / "missing.bmp"); }),
              platform::kErrFileNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { Picture::Load(text); }), platform::kErrInvalidPicture);
}

}  // namespace
}  // namespace forms
