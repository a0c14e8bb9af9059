// The graphic display's pictures, its frame-buffer packing and the text display's packet.
#include <gtest/gtest.h>

#include "drivers/logitechdrv/squeezebox.h"
#include "drivers/logitechdrv/tests/squeezeboxfixture.h"

namespace {

using qmtest::SqueezeBoxTest;

// The rows and columns of the picture that hold a lit pixel.
struct Extent {
    int top = 99, bottom = -1, left = 999, right = -1;
};
Extent LitExtent(const CRGBImage& image, int x0 = 0, int x1 = 320) {
    Extent e;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (image.Pixel(x, y)[0] > 128) {
                e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
                e.left = std::min(e.left, x), e.right = std::max(e.right, x);
            }
    return e;
}

CRGBImage Rendered(const CDisplayItem& item) {
    CRGBImage image(320, 32);
    CSqueezeBox::Render(item, image);
    return image;
}

TEST(SqueezeBoxDisplayTest, TwoLinesSitInTheirHalvesAndOneLineFillsThePicture) {
    const Extent two = LitExtent(Rendered(CDisplayItem(CQMString("Artist"), CQMString("Title"), 0)));
    EXPECT_GE(two.top, 0);
    EXPECT_LT(two.top, 16);
    EXPECT_GE(two.bottom, 16);
    EXPECT_EQ(LitExtent(Rendered(CDisplayItem(CQMString("Artist"), CQMString(""), 0))).bottom > 16, true);
    EXPECT_LT(LitExtent(Rendered(CDisplayItem(CQMString("Artist"), CQMString("Title"), 0)), 0, 320).top, 16);
    // One line of size 28 is taller than a line of size 16.
    const Extent big = LitExtent(Rendered(CDisplayItem(CQMString(""), CQMString("Title"), 0)));
    const Extent small = LitExtent(Rendered(CDisplayItem(CQMString("Title"), CQMString("x"), 0)), 0, 320);
    EXPECT_GT(big.bottom - big.top, 12);
    EXPECT_LT(small.top, big.bottom);
    // A long single line shrinks until it fits or reaches size 11.
    const std::string longText(60, 'W');
    const Extent shrunk = LitExtent(Rendered(CDisplayItem(CQMString(longText.c_str()), CQMString(""), 0)));
    EXPECT_LE(shrunk.bottom - shrunk.top, 12);
    // The boxed column: its frame at 319 - width and 319, rows 0 and 31.
    CDisplayItem weather(CQMString("Sunny"), CQMString("72 F"), 0);
    weather.columnWidth = 72;
    const CRGBImage boxed = Rendered(weather);
    for (int y = 0; y < 32; ++y) {
        EXPECT_EQ(boxed.Pixel(247, y)[0], 255);
        EXPECT_EQ(boxed.Pixel(319, y)[0], 255);
    }
    EXPECT_EQ(boxed.Pixel(280, 0)[0], 255);
    EXPECT_EQ(boxed.Pixel(280, 31)[0], 255);
    EXPECT_GE(LitExtent(boxed, 249, 318).left, 249);
}

TEST(SqueezeBoxDisplayTest, TheFrameBufferPacksColumnsOfFourBandsTopRowHigh) {
    CRGBImage image(320, 32);
    image.SetPixel(0, 0, 0xFFFFFF);
    image.SetPixel(0, 9, 0xFFFFFF);
    image.SetPixel(319, 31, 0x810000);
    image.SetPixel(5, 5, 0x800000);  // not above 128
    const std::vector<std::uint8_t> body = CSqueezeBox::FrameBody(image);
    ASSERT_EQ(body.size(), 1284u);
    EXPECT_EQ(body[0], 0);
    EXPECT_EQ(body[2], 'c');
    EXPECT_EQ(body[4], 0x80);
    EXPECT_EQ(body[5], 0x40);
    EXPECT_EQ(body[4 + 5 * 4], 0);
    EXPECT_EQ(body[4 + 319 * 4 + 3], 0x01);
    EXPECT_EQ(CSqueezeBox::ReadyAnimation().size(), 51u);
}

TEST_F(SqueezeBoxTest, TheGraphicModelGetsPicturesAndBrightnessTheTextModelItsPacket) {
    ConnectBoth();
    ASSERT_TRUE(RunUntil([&] { return loungeSim->Pictures() >= 51; }, 30));
    lounge->Display(CQMString("Hello"), CQMString("World"));
    study->Display(CQMString("Hello"), CQMString("World"));
    ASSERT_TRUE(RunUntil([&] { return studySim->TextScreen().line1 == "Hello" && loungeSim->Pictures() >= 52; }, 30));
    EXPECT_EQ(studySim->TextScreen().line2, "World");
    EXPECT_EQ(studySim->Messages("vfdc").back().size(), 194u);
    EXPECT_EQ(studySim->Messages("vfdc").back()[0], 0);
    // The picture sent is the one the component keeps.
    const qmtest::SlimProtoPlayer::Picture picture = loungeSim->LastPicture();
    const CRGBImage kept = lounge->DisplayImage();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(picture[static_cast<std::size_t>(y * 320 + x)], kept.Pixel(x, y)[0] > 128);
    // The label form on the graphic model only.
    EXPECT_EQ(lounge->Display(CQMString("L"), CQMString("a"), CQMString("b"), 0), 1);
    EXPECT_EQ(study->Display(CQMString("L"), CQMString("a"), CQMString("b"), 0), 0);
    // Idle: the clock page, date and time on one line of the graphic model.
    Advance(15001);
    lounge->ShowIdlePage();
    ASSERT_TRUE(RunUntil([&] { return loungeSim->Pictures() >= 54; }, 30));
}

}  // namespace
