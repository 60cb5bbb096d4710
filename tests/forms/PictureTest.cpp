#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <utility>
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

// One of the preview pictures the program ships beside it: a JPEG of 544 x 338.
std::string ShippedPreview() {
    return std::string(VANDREL_ASSET_DIR) + "/11Dedudi_B.jpg";
}

std::vector<uint8_t> ShippedPreviewBytes() {
    const std::string text = ReadFile(ShippedPreview());
    return {text.begin(), text.end()};
}

// The bytes of a picture whose header claims the size given, with no more pixel data than
// before: the decoders would make up the rest.
std::vector<uint8_t> BmpClaiming(int width, int height) {
    std::vector<uint8_t> bytes = test::MakeBmp(1, 1, Color{1, 2, 3});
    for (int i = 0; i < 4; ++i) {
        bytes[18 + i] = static_cast<uint8_t>(width >> (8 * i));
        bytes[22 + i] = static_cast<uint8_t>(height >> (8 * i));
    }
    return bytes;
}

std::vector<uint8_t> JpegClaiming(int width, int height) {
    std::vector<uint8_t> bytes = ShippedPreviewBytes();
    // Walks the segments after the start marker to the frame header (baseline or progressive).
    for (size_t at = 2; at + 9 < bytes.size(); at += 2 + (bytes[at + 2] << 8 | bytes[at + 3])) {
        if (bytes[at + 1] == 0xC0 || bytes[at + 1] == 0xC2) {
            bytes[at + 5] = static_cast<uint8_t>(height >> 8);
            bytes[at + 6] = static_cast<uint8_t>(height);
            bytes[at + 7] = static_cast<uint8_t>(width >> 8);
            bytes[at + 8] = static_cast<uint8_t>(width);
            return bytes;
        }
    }
    ADD_FAILURE() << "no frame header in " << ShippedPreview();
    return bytes;
}

int Channel(uint32_t pixel, int c) {
    return static_cast<int>(pixel >> (24 - 8 * c) & 0xFF);
}

// The mean of each colour channel over the whole picture.
std::vector<double> MeanColor(const Picture& picture) {
    std::vector<double> mean(3);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            for (int c = 0; c < 3; ++c) {
                mean[c] += Channel(picture.PixelAt(x, y), c);
            }
        }
    }
    for (double& m : mean) {
        m /= picture.Width() * picture.Height();
    }
    return mean;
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
    // Three pixels of 3 bytes leave each stored row 3 bytes of padding. An opaque picture is
    // held without alpha.
    const Picture picture = Picture::Decode(test::MakeBmp(3, 2, ColorAt));
    ASSERT_EQ(picture.Width(), 3);
    ASSERT_EQ(picture.Height(), 2);
    ASSERT_EQ(picture.BytesPerPixel(), 3);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(picture.PixelAt(x, y), Packed(ColorAt(x, y))) << x << "," << y;
        }
    }
}

// The back ends draw from the pixels as they lie: the colours in the system's order, each row
// starting on a 4-byte boundary, whatever the decoder, the cutting or the scaling gave.
TEST(PictureDecode, PixelsLieAsTheSystemDrawsThem) {
    const auto bytesOf = [](Color c) {
        return kPixelOrder == PixelOrder::Rgb ? std::vector<uint8_t>{c.r, c.g, c.b}
                                              : std::vector<uint8_t>{c.b, c.g, c.r};
    };
    const Picture whole = Picture::Decode(test::MakeBmp(3, 2, ColorAt));
    for (const Picture& picture : {whole, whole.TopLeft(2, 2)}) {
        SCOPED_TRACE(std::to_string(picture.Width()) + " wide");
        ASSERT_EQ(picture.Stride(), picture.Width() == 3 ? 12u : 8u);
        ASSERT_EQ(picture.Pixels().size(), picture.Stride() * 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const uint8_t* at = picture.Pixels().data() + y * picture.Stride() + 3 * x;
                EXPECT_EQ(std::vector<uint8_t>(at, at + 3), bytesOf(ColorAt(x, y)))
                    << x << "," << y;
            }
        }
    }
    // 7 pixels of 3 bytes make rows of 24.
    EXPECT_EQ(Picture::Load(ShippedPreview(), 7, 5).Stride(), 24u);
    const Picture translucent = Picture::Decode(test::MakePng(1, 1, [](int, int) {
        return test::Rgba{10, 20, 30, 40};
    }));
    const uint8_t* pixel = translucent.Pixels().data();
    EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4),
              (kPixelOrder == PixelOrder::Rgb ? std::vector<uint8_t>{10, 20, 30, 40}
                                              : std::vector<uint8_t>{30, 20, 10, 40}));
}

TEST(PictureDecode, PngKeepsItsAlpha) {
    const Picture picture = Picture::Decode(test::MakePng(2, 2, [](int x, int y) {
        return test::Rgba{static_cast<uint8_t>(x * 200), static_cast<uint8_t>(y * 100), 30,
                          static_cast<uint8_t>(x == y ? 255 : 64)};
    }));
    ASSERT_EQ(picture.Width(), 2);
    ASSERT_EQ(picture.Height(), 2);
    ASSERT_EQ(picture.BytesPerPixel(), 4);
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

TEST(PictureDecode, CutJpegFailsWith481) {
    const Picture whole = Picture::Load(ShippedPreview());
    ASSERT_EQ(whole.Width(), 544);
    FILE* file = std::fopen(ShippedPreview().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<uint8_t> head(200);
    head.resize(std::fread(head.data(), 1, head.size(), file));
    std::fclose(file);
    EXPECT_EQ(ErrorNumberOf([&] { Picture::Decode(head); }), platform::kErrInvalidPicture);
}

TEST(PictureTopLeft, KeepsThePartThatShowsInAPlaceOfThatSize) {
    const Picture picture = Picture::Decode(test::MakeBmp(3, 2, ColorAt));
    const Picture part = picture.TopLeft(2, 1);
    ASSERT_EQ(part.Width(), 2);
    ASSERT_EQ(part.Height(), 1);
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(part.PixelAt(x, 0), picture.PixelAt(x, 0)) << x;
    }
    // Narrower only: every row keeps its own pixels.
    const Picture narrow = picture.TopLeft(1, 5);
    ASSERT_EQ(narrow.Height(), 2);
    EXPECT_EQ(narrow.PixelAt(0, 1), picture.PixelAt(0, 1));
    EXPECT_EQ(picture.TopLeft(3, 2), picture);
    EXPECT_EQ(picture.TopLeft(8, 8), picture);
    EXPECT_TRUE(picture.TopLeft(0, 2).IsEmpty());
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

TEST_F(PictureFiles, FileLargerThan64MiBIsRefusedUnread) {
    // A good picture at the start of a sparse file: read whole, it would decode.
    const std::string path = Write("huge.bmp", test::MakeBmp(3, 2, ColorAt));
    std::filesystem::resize_file(path, (64 << 20) + 1);
    EXPECT_EQ(ErrorNumberOf([&] { Picture::Load(path); }), platform::kErrPathFileAccess);
    std::filesystem::resize_file(path, 64 << 20);
    EXPECT_EQ(Picture::Load(path).Width(), 3);
}

TEST_F(PictureFiles, HeaderClaimingTooManyPixelsIsRefusedBeforeDecoding) {
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"wide.bmp", BmpClaiming(16385, 1)},      {"tall.bmp", BmpClaiming(1, 16385)},
        {"square.bmp", BmpClaiming(6000, 6000)},  {"wide.jpg", JpegClaiming(16385, 338)},
        {"square.jpg", JpegClaiming(6000, 6000)},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string path = Write(name, bytes);
        EXPECT_EQ(ErrorNumberOf([&] { Picture::Decode(bytes); }), platform::kErrInvalidPicture)
            << name;
        // The frame-sized load takes the reduced JPEG decoder where the build has it.
        EXPECT_EQ(ErrorNumberOf([&] { Picture::Load(path, 272, 169); }),
                  platform::kErrInvalidPicture)
            << name;
    }
    // At the limit of a side, a picture still decodes.
    EXPECT_EQ(Picture::Decode(BmpClaiming(16384, 1)).Width(), 16384);
}

#ifndef _WIN32
TEST_F(PictureFiles, FifoInThePicturesPlaceIsRefusedWithoutWaitingForAWriter) {
    const std::string path = folder / "pipe.jpg";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    auto load = std::async(std::launch::async,
                           [&] { return ErrorNumberOf([&] { Picture::Load(path, 272, 169); }); });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // A reader waits in its open: a writer that comes and goes lets it go on, so that the
        // test ends with its failure rather than hanging.
        close(open(path.c_str(), O_WRONLY | O_CLOEXEC));
        ADD_FAILURE() << "the load waited for a writer";
    }
    EXPECT_EQ(load.get(), platform::kErrPathFileAccess);
}
#endif

TEST(PictureFit, JpegAtHalfSizeMatchesTheWholePictureAveraged) {
    const Picture whole = Picture::Load(ShippedPreview());
    const Picture fitted = Picture::Load(ShippedPreview(), 272, 169);
    ASSERT_EQ(whole.Width(), 544);
    ASSERT_EQ(whole.Height(), 338);
    ASSERT_EQ(fitted.Width(), 272);
    ASSERT_EQ(fitted.Height(), 169);
    EXPECT_EQ(fitted.BytesPerPixel(), 3);
    // Each pixel is near the average of the 2 x 2 pixels it stands for: the decoders round
    // differently, but no pixel moves further than a smoother scaling would move it.
    long total = 0;
    int largest = 0;
    for (int y = 0; y < 169; ++y) {
        for (int x = 0; x < 272; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int k = 0; k < 4; ++k) {
                    sum += Channel(whole.PixelAt(2 * x + k % 2, 2 * y + k / 2), c);
                }
                const int difference = std::abs(Channel(fitted.PixelAt(x, y), c) - (sum + 2) / 4);
                total += difference;
                largest = std::max(largest, difference);
            }
        }
    }
    EXPECT_LT(static_cast<double>(total) / (272 * 169 * 4), 1.0);
    EXPECT_LE(largest, 12);
}

TEST(PictureFit, OddSizesKeepTheAverageColour) {
    const std::vector<double> whole = MeanColor(Picture::Load(ShippedPreview()));
    for (const auto& [width, height] : {std::pair{200, 100}, {544, 300}, {7, 5}}) {
        const Picture fitted = Picture::Load(ShippedPreview(), width, height);
        ASSERT_EQ(fitted.Width(), width);
        ASSERT_EQ(fitted.Height(), height);
        const std::vector<double> mean = MeanColor(fitted);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(mean[c], whole[c], 3.0) << width << "x" << height << " channel " << c;
        }
    }
}

TEST_F(PictureFiles, FitAveragesTheAreaEachPixelCovers) {
    // Three columns into two: each new pixel is one whole source pixel and half of the middle.
    const std::string path = Write("row.bmp", test::MakeBmp(3, 1, [](int x, int) {
                                       return Color{static_cast<uint8_t>(90 * x), 0, 255};
                                   }));
    const Picture picture = Picture::Load(path, 2, 1);
    ASSERT_EQ(picture.Width(), 2);
    ASSERT_EQ(picture.Height(), 1);
    EXPECT_EQ(picture.PixelAt(0, 0), Packed(Color{30, 0, 255}));
    EXPECT_EQ(picture.PixelAt(1, 0), Packed(Color{150, 0, 255}));
}

TEST_F(PictureFiles, FitWeighsColoursByTheirOpacity) {
    // An opaque red pixel beside a transparent green one: half opaque, and still red.
    const std::string path =
        Write("pair.png", test::MakePng(2, 1, [](int x, int) {
                  return x == 0 ? test::Rgba{255, 0, 0, 255} : test::Rgba{0, 255, 0, 0};
              }));
    const Picture picture = Picture::Load(path, 1, 1);
    EXPECT_EQ(picture.BytesPerPixel(), 4);
    EXPECT_EQ(picture.PixelAt(0, 0), 0xFF000080u);
}

TEST_F(PictureFiles, PictureSmallerThanItsFitComesOutWhole) {
    const std::string path = Write("art.bmp", test::MakeBmp(4, 2, ColorAt));
    for (const auto& [width, height] : {std::pair{2, 4}, {8, 1}, {4, 2}}) {
        const Picture picture = Picture::Load(path, width, height);
        EXPECT_EQ(picture.Width(), 4) << width << "x" << height;
        EXPECT_EQ(picture.Height(), 2) << width << "x" << height;
        EXPECT_EQ(picture.PixelAt(3, 1), Packed(ColorAt(3, 1)));
    }
}

}  // namespace
}  // namespace forms
