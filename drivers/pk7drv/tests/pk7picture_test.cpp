// The remote's pictures built into resource files from PNG and JPEG files made here: the fit
// rule, the bitmap files' pixels at known points, alpha from brightness and opacity, the
// flattening to 16 bits, pictures that do not decode, and the stand-alone JPEG loader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "drivers/deviceimage/rgbaimage.h"
#include "drivers/pk7drv/pk7picture.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "tests/support/temproot.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char16_t* kSet = u"C:\\QUILLMONT\\TABLET\\PK7\\ICONS.BIN";
constexpr int kPixels = 54;  // where a 32-bit bitmap's pixels start
constexpr int kPixels16 = 66;

// An RGBA PNG: the top row red, every other row blue, all at the given alpha.
Bytes Png(int width, int height, int alpha = 255) {
    const auto a = static_cast<std::uint8_t>(alpha);
    return RgbaPng(width, height, [=](int, int y) {
        return y == 0 ? std::array<std::uint8_t, 4>{255, 0, 0, a} : std::array<std::uint8_t, 4>{0, 0, 255, a};
    });
}

// Pure red in the top half, white below.
Bytes RedOverWhite(int width, int height) {
    return MakeJpeg(width, height, [=](int, int y) { return y < height / 2 ? Rgb8{255, 0, 0} : Rgb8{255, 255, 255}; });
}

bool Near(int value, int expected) { return std::abs(value - expected) <= 8; }

// The bytes of pixel (x, row) of a built bitmap file; rows count from the bottom.
const std::uint8_t* BitmapPixel(const CPK7Resource& resource, int x, int row, int bytesPerPixel = 4) {
    const int start = bytesPerPixel == 4 ? kPixels : kPixels16;
    return resource.Data() + start + (x + row * resource.Width()) * bytesPerPixel;
}

class PK7Picture : public testing::Test {
protected:
    PK7Picture() {
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    ~PK7Picture() override { CCallLog::Enable(false); }

    CQMString Source(const std::string& name, const Bytes& bytes) {
        root.WriteFile("QUILLMONT/TABLET/PK7/" + name, std::string(bytes.begin(), bytes.end()));
        return CQMString(("C:\\QUILLMONT\\TABLET\\PK7\\" + name).c_str());
    }

    qmtest::TempRoot root;
    CSystem system;
};

TEST_F(PK7Picture, PicturesAreFittedToTheirBoxWithPngWidthsRoundedUpTo4) {
    const struct {
        bool photo;
        int width, height, fittedWidth, fittedHeight;
    } cases[] = {
        {false, 100, 50, 120, 60}, {false, 50, 100, 60, 120}, {false, 30, 100, 36, 120},
        {false, 35, 100, 44, 120}, {true, 35, 100, 42, 120},  {true, 100, 50, 120, 60},
    };
    CPK7Manifest manifest;
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + (c.photo ? ".JPG" : ".PNG");
        if (c.photo)
            ASSERT_TRUE(manifest.AddPhoto(name.c_str(), Source(name, RedOverWhite(c.width, c.height)), 120, 120));
        else
            ASSERT_TRUE(manifest.AddImage(name.c_str(), Source(name, Png(c.width, c.height)), 120, 120, 100));
    }
    CPK7ResourceFile set(kSet);
    set.Build(nullptr, manifest);
    ASSERT_EQ(set.ResourceCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const CPK7Resource& picture = set.Resource(i);
        EXPECT_EQ(picture.Width(), cases[i].fittedWidth);
        EXPECT_EQ(picture.Height(), cases[i].fittedHeight);
        // The file's length rounded up to 4.
        EXPECT_EQ(picture.Size(), static_cast<std::uint32_t>(kPixels + 4 * picture.Width() * picture.Height() + 2));
        EXPECT_EQ(picture.Data()[2] | picture.Data()[3] << 8 | picture.Data()[4] << 16, kPixels + 4 * picture.Width() * picture.Height());
        EXPECT_EQ(picture.Offset() % 4, 0u);
        if (i > 0) {
            EXPECT_EQ(picture.Offset(), set.Resource(i - 1).Offset() + set.Resource(i - 1).Size());
        }
    }
}

// The bitmap holds the bottom row first; opacity 50 halves every alpha.
TEST_F(PK7Picture, AnImageKeepsItsColoursUpsideUpAndScalesItsAlpha) {
    CPK7Manifest manifest;
    ASSERT_TRUE(manifest.AddImage("PLAY", Source("PLAY.PNG", Png(4, 4, 200)), 4, 4, 50));
    CPK7ResourceFile set(kSet);
    set.Build(nullptr, manifest);
    ASSERT_EQ(set.ResourceCount(), 1);
    const CPK7Resource& play = set.Resource(0);
    ASSERT_EQ(play.Width(), 4);
    EXPECT_EQ(Bytes(BitmapPixel(play, 0, 0), BitmapPixel(play, 0, 0) + 4), (Bytes{255, 0, 0, 100}));
    EXPECT_EQ(Bytes(BitmapPixel(play, 3, 3), BitmapPixel(play, 3, 3) + 4), (Bytes{0, 0, 255, 100}));
}

// A fully transparent picture over red gives pure 5-5-5 red; an opaque one keeps its colours.
TEST_F(PK7Picture, AFlatImageIsSixteenBitOverItsBackground) {
    CPK7Manifest manifest;
    ASSERT_TRUE(manifest.Add(std::make_unique<CPK7ManifestEntry>(CPK7ManifestEntry::kFlatImage, 4, 4, 100, 0x0000FF, "CLEAR",
                                                                 Source("CLEAR.PNG", Png(4, 4, 0)))));
    ASSERT_TRUE(manifest.Add(std::make_unique<CPK7ManifestEntry>(CPK7ManifestEntry::kFlatImage, 4, 4, 100, 0x0000FF, "SOLID",
                                                                 Source("SOLID.PNG", Png(4, 4)))));
    CPK7ResourceFile set(kSet);
    set.Build(nullptr, manifest);
    ASSERT_EQ(set.ResourceCount(), 2);
    auto at16 = [](const CPK7Resource& r, int x, int row) { return BitmapPixel(r, x, row, 2)[0] | BitmapPixel(r, x, row, 2)[1] << 8; };
    EXPECT_EQ(set.Resource(0).Data()[28], 16);
    EXPECT_EQ(set.Resource(0).Size(), 100u);  // 66 + 32 rounded up to 4
    EXPECT_EQ(at16(set.Resource(0), 2, 1), 0x7C00);
    EXPECT_EQ(at16(set.Resource(1), 0, 0), 0x001F);
    EXPECT_EQ(at16(set.Resource(1), 0, 3), 0x7C00);
}

// White fades to transparent; red stays opaque and red, in the top rows, that is last in the file.
TEST_F(PK7Picture, APhotoTakesItsAlphaFromBrightness) {
    CPK7Manifest manifest;
    ASSERT_TRUE(manifest.AddPhoto("SKY", Source("SKY.JPG", RedOverWhite(16, 16)), 16, 16));
    CPK7ResourceFile set(kSet);
    set.Build(nullptr, manifest);
    ASSERT_EQ(set.ResourceCount(), 1);
    const CPK7Resource& sky = set.Resource(0);
    const std::uint8_t* white = BitmapPixel(sky, 5, 2);
    EXPECT_EQ(white[3], 0);
    const std::uint8_t* red = BitmapPixel(sky, 5, 13);
    EXPECT_EQ(red[3], 255);
    EXPECT_TRUE(Near(red[0], 0) && Near(red[1], 0) && Near(red[2], 255)) << int(red[0]) << " " << int(red[2]);
}

TEST_F(PK7Picture, APictureThatDoesNotDecodeIsLeftOut) {
    CSystemComponent remote(nullptr);
    remote.SetName("Den");
    CPK7Manifest manifest;
    ASSERT_TRUE(manifest.AddImage("BROKEN", Source("BROKEN.PNG", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3}), 120, 120, 100));
    ASSERT_TRUE(manifest.AddImage("PLAY", Source("PLAY.PNG", Png(8, 8)), 120, 120, 100));
    CPK7ResourceFile set(kSet);
    set.Build(&remote, manifest);
    ASSERT_EQ(set.ResourceCount(), 1);
    EXPECT_EQ(set.Resource(0).Name(), "PLAY");
    EXPECT_EQ(set.Resource(0).Offset(), 0u);
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(0, Den: Adding Object 1 of 2, 0)"));
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(50, Den: Adding Object 2 of 2, 0)"));
}

TEST_F(PK7Picture, LoadJPEGImageFitsTheBoxInTrueColours) {
    const CQMString path = Source("PHOTO.JPG", RedOverWhite(300, 200));
    const auto photo = LoadJPEGImage(path, 120, 120, 32);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->Width(), 120);
    EXPECT_EQ(photo->Height(), 80);
    EXPECT_EQ(photo->BytesPerPixel(), 4);
    // Rows stay in the decoded order: red on top.
    const std::uint8_t* red = photo->PixelAt(10, 5);
    EXPECT_TRUE(Near(red[0], 0) && Near(red[2], 255) && red[3] == 255);
    const auto flat = LoadJPEGImage(path, 120, 120, 16);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->BytesPerPixel(), 2);
    const int pixel16 = flat->PixelAt(10, 5)[0] | flat->PixelAt(10, 5)[1] << 8;
    EXPECT_GE(pixel16 >> 10, 28);
    EXPECT_LE(pixel16 & 0x3FF, 0x42);  // green and blue at most 2 of 31
    EXPECT_EQ(LoadJPEGImage(Source("NOT.JPG", Bytes{1, 2, 3}), 120, 120, 32), nullptr);
    EXPECT_EQ(LoadJPEGImage(u"C:\\QUILLMONT\\TABLET\\PK7\\MISSING.JPG", 120, 120, 32), nullptr);
}

}  // namespace
