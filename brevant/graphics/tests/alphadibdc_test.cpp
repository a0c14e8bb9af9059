/*
 * Checks images that carry one alpha byte per pixel, comparing results with values worked out
 * pixel by pixel. AlphaPattern and OnePixel build the inputs, and where a call overwrites its
 * target a Snapshot is taken first to compute the expected result from. Much depends on
 * m_alphaState: Premultiply scales the colours by their alpha and, without flag 0x1000, replaces
 * the bytes by background weights from 0 to 16, so the same byte means different things before and
 * after it.
 */
#include "brevant/graphics/alphadibdc.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace {

using pixeltest::At;
using pixeltest::ExpectPixels;
using pixeltest::Pattern;
using pixeltest::PerChannel;
using pixeltest::Rows;
using pixeltest::Snapshot;

// An alpha image of the pattern with alpha(x, y).
template <class Alpha>
std::unique_ptr<CAlphaDIBDC> AlphaPattern(int width, int height, int seed, Alpha alpha, std::uint32_t flags = 0) {
    // Pixels and alpha bytes are written directly, which leaves m_alphaState at 0: the image
    // counts as straight until something premultiplies it.
    auto image = std::make_unique<CAlphaDIBDC>(width, height, 0, 0, flags);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            At(*image, x, y) = Pattern(x, y, seed);
            *image->GetAlphaAddress(x, y) = static_cast<std::uint8_t>(alpha(x, y));
        }
    return image;
}

std::unique_ptr<CAlphaDIBDC> OnePixel(std::uint16_t pixel, std::uint8_t alpha, std::uint32_t flags = 0) {
    auto image = AlphaPattern(1, 1, 0, [alpha](int, int) { return alpha; }, flags);
    // This replaces the pattern's pixel, so the result depends only on the arguments.
    At(*image, 0, 0) = pixel;
    return image;
}

class AlphaSurfaceTest : public ::testing::Test {
protected:
    pixeltest::Screen screen{true};
    platform::DebugCapture debug;
};

}  // namespace

TEST_F(AlphaSurfaceTest, StartsFullyTransparentWithAPaddedPlane) {
    CAlphaDIBDC image(5, 3, 0, 0, 0);
    ASSERT_NE(image.GetAlphaPlane(), nullptr);
    // Rows of 5 are padded to 8 bytes, so the loop below covers 24 bytes, the padding included,
    // and not just the 15 that belong to pixels.
    EXPECT_EQ(image.m_stride, 8);
    for (int i = 0; i < 8 * 3; ++i) EXPECT_EQ(image.GetAlphaPlane()[i], 0);
    EXPECT_EQ(image.GetAlphaDIB(), &image);
    EXPECT_FALSE(image.HasAlphaSurface());
    EXPECT_EQ(image.m_alphaState, 0u);
}

TEST_F(AlphaSurfaceTest, PremultiplyWeighsColoursAndStoresBackgroundWeights) {
    // Without flags, 0xFFFF at alpha 128 is scaled by 16/32 to fields 15, 31, 15 (0x7BEF), and the
    // byte becomes the background's share in sixteenths, 16 - 8 = 8. Alpha 255 leaves the
    // background 0, and alpha 0 leaves it all 16. With 0x1000 the colour is scaled the same way
    // but the byte keeps its straight value.
    struct Case {
        std::uint16_t pixel;
        std::uint8_t alpha;
        std::uint32_t flags;
        std::uint16_t pixelAfter;
        std::uint8_t alphaAfter;
    };
    for (const Case c : {Case{0xFFFF, 128, 0, 0x7BEF, 8}, Case{0x1234, 255, 0, 0x1234, 0}, Case{0xFFFF, 0, 0, 0, 16},
                         Case{0xFFFF, 0, 0x1000, 0, 0}, Case{0x1234, 255, 0x1000, 0x1234, 255},
                         // black matte: 32nds, straight byte kept (128 x 32 / 255 = 16)
                         Case{0xFFFF, 128, 0x1000, 0x7BEF, 128}}) {
        auto image = OnePixel(0, c.alpha, c.flags);
        At(*image, 0, 0) = c.pixel;
        EXPECT_EQ(image->Premultiply(), 1);
        EXPECT_EQ(At(*image, 0, 0), c.pixelAfter) << c.pixel << " " << int(c.alpha);
        EXPECT_EQ(*image->GetAlphaAddress(0, 0), c.alphaAfter);
        EXPECT_EQ(image->Premultiply(), 1);  // converts once
        EXPECT_EQ(At(*image, 0, 0), c.pixelAfter);
        EXPECT_EQ(image->m_alphaState, CAlphaDIBDC::kPremultiplied);
    }
    // With flag 0x8000 Premultiply returns 0 and must leave both the pixel and its byte untouched,
    // so the image stays usable as straight alpha.
    auto refused = OnePixel(0, 128, 0x8000);
    At(*refused, 0, 0) = 0xFFFF;
    EXPECT_EQ(refused->Premultiply(), 0);
    EXPECT_EQ(At(*refused, 0, 0), 0xFFFF);
    EXPECT_EQ(*refused->GetAlphaAddress(0, 0), 128);
}

TEST_F(AlphaSurfaceTest, FadeInBothStates) {
    auto straight = AlphaPattern(6, 2, 1, [](int x, int) { return x * 51; });
    // The expected bytes are truncated, not rounded: 51 x 50 / 100 gives 25.
    straight->FadeAlpha(50);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(*straight->GetAlphaAddress(x, 0), x * 51 * 50 / 100);  // 255 -> 127

    auto weights = OnePixel(0, 128);
    At(*weights, 0, 0) = 0xFFFF;
    // Once premultiplied, the colour already contains its opacity, so a fade has to darken the
    // pixel as well as raise the background weight. That is why this half also checks the colour.
    weights->Premultiply();  // 0x7BEF, weight 8
    weights->FadeAlpha(50);
    // k = 32: each field halves; opacity 255 - 127 = 128 -> 64 -> weight 16 - 4 = 12.
    EXPECT_EQ(At(*weights, 0, 0), pixel565::Pack(7, 15, 7));
    EXPECT_EQ(*weights->GetAlphaAddress(0, 0), 12);
}

TEST_F(AlphaSurfaceTest, FlattenOntoAColour) {
    // The three alphas cover the separate outcomes: 0 takes the new colour, 255 keeps the pixel
    // exactly, and 128 mixes the two.
    auto image = AlphaPattern(3, 1, 1, [](int x, int) { return x == 0 ? 0 : x == 1 ? 255 : 128; });
    const std::uint16_t kept = At(*image, 1, 0), mixed = At(*image, 2, 0);
    image->FlattenAlpha(RGB(255, 0, 255));
    EXPECT_EQ(At(*image, 0, 0), 0xF81F);
    EXPECT_EQ(At(*image, 1, 0), kept);
    // k5 = 16, k6 = 32; the weights add up to 31 and 63.
    EXPECT_EQ(At(*image, 2, 0), PerChannel(mixed, 0xF81F, [](int c, int p, int s) {
                  // Channel 1 is green with 6 bits, the others have 5. As the weights fall one
                  // short of the divisor, mixing 31 with 31 gives (16 x 31 + 15 x 31) >> 5 = 30, a
                  // step below either input.
                  return c == 1 ? (32 * p + 31 * s) >> 6 : (16 * p + 15 * s) >> 5;
              }));
    // Flattening changes the colours only; the alpha byte stays as it was.
    EXPECT_EQ(*image->GetAlphaAddress(2, 0), 128);
}

TEST_F(AlphaSurfaceTest, OpaqueBounds) {
    // Alpha 8 everywhere else pins the threshold: 8 still counts as clear and 9 does not. The two
    // marked pixels span columns 2 to 5 and rows 1 to 3, hence the size 4 x 3.
    auto image = AlphaPattern(7, 5, 1, [](int x, int y) { return (x == 2 && y == 1) || (x == 5 && y == 3) ? 9 : 8; });
    EXPECT_EQ(image->GetOpaqueBounds(), CQMRect(2, 1, 4, 3));
    CAlphaDIBDC clear(7, 5, 0, 0, 0);
    // With no pixel above the threshold the expected width and height are negative, -7 and -4,
    // rather than zero, so an empty result cannot be recognised by comparing with 0.
    EXPECT_EQ(clear.GetOpaqueBounds(), CQMRect(8, 5, 1 - 8, 1 - 5));
}

TEST_F(AlphaSurfaceTest, PlaneByColourAndCopiesWithAlpha) {
    CDIBDC plain(4, 1, 0, 0, 0, 0);
    for (int x = 0; x < 4; ++x) At(plain, x, 0) = x == 1 ? 0xF800 : 0x001F;
    plain.SetAlphaForColor(0xF800, 200);
    // The first call sets the pixels of other colours to 0, and the second changes just those,
    // leaving the 200 in place.
    EXPECT_EQ(plain.GetAlphaPlane()[0], 0);
    EXPECT_EQ(plain.GetAlphaPlane()[1], 200);
    plain.SetAlphaExceptColor(0xF800, 7);
    EXPECT_EQ(plain.GetAlphaPlane()[0], 7);
    EXPECT_EQ(plain.GetAlphaPlane()[1], 200);

    auto source = AlphaPattern(4, 3, 1, [](int x, int y) { return x + 10 * y; });
    CAlphaDIBDC dest(5, 4, 0, 0, 0);
    dest.SetOrigin(3, 3);  // not applied
    // From (3, 2) a 5 x 4 target has room for 2 x 2 pixels. Its corner (4, 3) therefore receives
    // source pixel (2, 1), whose alpha is 2 + 10 = 12.
    dest.CopyRectWithAlpha(3, 2, source.get(), 1, 0, 4, 3);  // cut to 2 x 2 by both images
    EXPECT_EQ(*dest.GetAlphaAddress(3, 2), 1);
    EXPECT_EQ(*dest.GetAlphaAddress(4, 3), 12);
    EXPECT_EQ(At(dest, 4, 3), At(*source, 2, 1));
    EXPECT_EQ(*dest.GetAlphaAddress(2, 2), 0);
}

TEST_F(AlphaSurfaceTest, DisplayAlphaSurfaceBytes) {
    auto image = AlphaPattern(5, 2, 0, [](int, int) { return 128; });
    for (int x = 0; x < 5; ++x) At(*image, x, 0) = 0xF800;
    At(*image, 1, 1) = 0x07E0;
    At(*image, 2, 1) = 0x001F;
    platform::Surface* surface = image->GetAlphaSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(image->HasAlphaSurface());
    EXPECT_EQ(surface->Width(), 5);  // exactly the image's width, not its row length
    EXPECT_EQ(surface->Format(), platform::PixelFormat::Alpha6666);
    const std::uint8_t* row = surface->Row(0);
    // A pixel takes three bytes, lowest first, with blue in bits 0 to 5, green from bit 6, red
    // from bit 12 and alpha from bit 18. Full red widens from 31 to 63 and alpha 128 becomes 32,
    // giving 0x83F000.
    EXPECT_EQ(row[0], 0x00);
    EXPECT_EQ(row[1], 0xF0);
    EXPECT_EQ(row[2], 0x83);
    const std::uint8_t* green = surface->Row(1) + 3;
    EXPECT_EQ(green[0] | green[1] << 8 | green[2] << 16, 63 << 6 | 32 << 18);
    const std::uint8_t* blue = surface->Row(1) + 6;
    EXPECT_EQ(blue[0] | blue[1] << 8 | blue[2] << 16, 63 | 32 << 18);
    // Moving to system memory drops the display surface and moving back makes one again, while the
    // image's own pixels remain available throughout.
    image->MoveToSystemMemory();
    EXPECT_FALSE(image->HasAlphaSurface());
    image->MoveToVideoMemory();
    EXPECT_TRUE(image->HasAlphaSurface());
    EXPECT_NE(image->m_pBits, nullptr);  // the pixels stay in system memory
}

TEST_F(AlphaSurfaceTest, SoftwareAndDisplayPathsGiveTheSamePixels) {
    // Icons of clear and solid pixels. (Partly clear ones differ by a step: the controller weighs
    // with the surface's 6-bit alpha, the software with sixteenths.)
    const auto alpha = [](int x, int y) { return (x + y) % 3 == 0 ? 0 : 255; };
    // Both targets start from the same pattern; they differ in the third argument, and the check
    // below makes sure that the second one really has a display surface.
    auto software = pixeltest::PatternImage(20, 12, 0, 5);
    auto video = pixeltest::PatternImage(20, 12, 2, 5);
    ASSERT_NE(video->GetSurface(), nullptr);
    auto forSoftware = AlphaPattern(9, 7, 1, alpha);
    auto forVideo = AlphaPattern(9, 7, 1, alpha);
    forVideo->MoveToVideoMemory();
    video->ReleaseDCAndUnlock();
    for (CDIBDC* dib : {software.get(), video.get()}) dib->SetOrigin(-2, 1);
    software->DrawAlphaImage(forSoftware.get(), 15, 0, 0, 0, 9, 7, 16);  // cut on the left and the right
    video->DrawAlphaImage(forVideo.get(), 15, 0, 0, 0, 9, 7, 16);
    // Equal pixels alone would not show that two different paths ran. The states do: the software
    // path premultiplies its source, the display path leaves it straight.
    EXPECT_EQ(forSoftware->m_alphaState, CAlphaDIBDC::kPremultiplied);
    EXPECT_EQ(forVideo->m_alphaState, 0u);  // the controller blended the straight surface
    const Snapshot expected(*software);
    ExpectPixels("display path", Rows(*video), [&](int x, int y) { return expected(x, y); });
}

TEST_F(AlphaSurfaceTest, CrossFadesThroughTheFirstImagesAlpha) {
    const auto alpha = [](int x, int y) { return (x * 40 + y * 70) % 256; };
    // Both ends of the fade are tried, and 40 gives k = 40 x 16 / 100 = 6 after truncation. The
    // images are rebuilt for each value because drawing changes the target and Premultiply changes
    // the source.
    for (int percent : {0, 100, 40}) {
        auto a = AlphaPattern(6, 4, 1, alpha);
        auto b = pixeltest::PatternImage(8, 5, 0, 2);
        auto dib = pixeltest::PatternImage(10, 6, 0, 3);
        const Snapshot before(*dib);
        // This has to precede the snapshot of a, as the expected values use the scaled colours and
        // the weights in sixteenths.
        a->Premultiply();
        const Snapshot fromA(*a);
        const Snapshot fromB(*b);
        dib->SetOrigin(-1, 0);
        dib->CrossFadeAlphaImages(a.get(), b.get(), 0, 1, 0, 0, 2, 1, 6, 4, percent);  // x -1: both sources shift
        const int k = percent * 16 / 100;
        ExpectPixels("cross-fade", Rows(*dib), [&](int x, int y) -> std::uint16_t {
            const std::uint16_t d = before(x, y);
            // The origin moves the 6 columns to -1, so 5 remain visible, and row 0 lies above the
            // destination.
            if (x >= 5 || y < 1 || y >= 5) return d;
            const int ax = x + 1, ay = y - 1;
            const std::uint16_t pa = fromA(ax, ay), pb = fromB(ax + 2, ay + 1);
            const int t = *a->GetAlphaAddress(ax, ay);
            return PerChannel(pa, pb, [&](int c, int sa, int sb) {
                // The second image is also laid over the background with the first one's weights.
                // For k = 6, values 10 and 20, background 16 and weight 8: (100 + 120) >> 4 = 13,
                // plus 8, gives 21.
                return ((sa * (16 - k) + sb * k) >> 4) + (pixeltest::Channel(d, c) * t >> 4);
            });
        });
    }
}

TEST_F(AlphaSurfaceTest, DrawIntoImagesAndScreens) {
    auto image = AlphaPattern(4, 4, 1, [](int x, int) { return x < 2 ? 255 : 0; });
    // A null target must return before the image is converted, which the unchanged state shows.
    image->DrawInto(nullptr, 0, 0, 0, 0, 4, 4, 16);  // nothing
    EXPECT_EQ(image->m_alphaState, 0u);

    screen.Clear(0x1234);
    CQMDC dc;
    dc.SetOrigin(10, 20);
    image->DrawInto(&dc, 5, 5, 0, 0, 4, 4, 16);
    ExpectPixels("screen", screen.Pixels(), [&](int x, int y) -> std::uint16_t {
        const int ix = x - 15, iy = y - 25;
        // The image may be read after drawing because the visible pixels have alpha 255, which
        // premultiplying leaves unchanged. The origin and the position add up to (15, 25).
        return ix >= 0 && ix < 2 && iy >= 0 && iy < 4 ? At(*image, ix, iy) : 0x1234;
    });
}

TEST_F(AlphaSurfaceTest, EraseAlphaFromTheImageBehindAContext) {
    auto eraser = AlphaPattern(3, 1, 1, [](int x, int) { return x == 0 ? 255 : x == 1 ? 128 : 0; });
    CAlphaDIBDC target(4, 1, 0, 0, 0);
    target.FillAlpha(200);
    target.SetOrigin(1, 0);
    // Each target byte keeps weight/16 of its 200: 0, 100 and 200. The origin shifts the erased
    // area to columns 1 to 3, so column 0 is a pixel outside it.
    eraser->EraseAlphaFrom(&target, 0, 0, 3, 1);  // premultiplied first: weights 0, 8, 16
    EXPECT_EQ(*target.GetAlphaAddress(0, 0), 200);
    EXPECT_EQ(*target.GetAlphaAddress(1, 0), 0);
    EXPECT_EQ(*target.GetAlphaAddress(2, 0), 100);
    EXPECT_EQ(*target.GetAlphaAddress(3, 0), 200);

    // Flag 0x8000 keeps this image straight, so the other formula applies: (255 - 51) x 200 / 255
    // = 160.
    auto straight = AlphaPattern(1, 1, 1, [](int, int) { return 51; }, 0x8000);
    straight->EraseAlphaFrom(&target, -1, 0, 1, 1);
    EXPECT_EQ(*target.GetAlphaAddress(0, 0), (255 - 51) * 200 / 255);
    CDIBDC plain(2, 2, 0, 0, 0, 0);
    straight->EraseAlphaFrom(&plain, 0, 0, 1, 1);  // no alpha image behind it
    EXPECT_EQ(plain.GetAlphaPlane(), nullptr);
}

TEST_F(AlphaSurfaceTest, CopiesCarryThePlaneAndTheState) {
    auto image = AlphaPattern(5, 3, 1, [](int x, int y) { return x * 50 + y; });
    image->Premultiply();
    // Clone takes over the premultiplied state along with the bytes. CopyRect below copies the
    // bytes too, but its result is expected in state 0.
    std::unique_ptr<CDIBDC> clone = image->Clone(-1);
    ASSERT_EQ(clone->GetAlphaDIB(), clone.get());
    EXPECT_EQ(static_cast<CAlphaDIBDC*>(clone.get())->m_alphaState, CAlphaDIBDC::kPremultiplied);
    EXPECT_EQ(*clone->GetAlphaAddress(4, 2), *image->GetAlphaAddress(4, 2));
    std::unique_ptr<CDIBDC> part = image->CopyRect(CQMRect(1, 1, 3, 2));
    EXPECT_EQ(*part->GetAlphaAddress(0, 0), *image->GetAlphaAddress(1, 1));
    EXPECT_EQ(At(*part, 2, 1), At(*image, 3, 2));
    EXPECT_EQ(static_cast<CAlphaDIBDC*>(part.get())->m_alphaState, 0u);
}

TEST_F(AlphaSurfaceTest, AddColorInEightBitSpace) {
    auto image = OnePixel(0, 0);
    At(*image, 0, 0) = 0;
    image->AddColor8(255, 0, 0);
    EXPECT_EQ(At(*image, 0, 0), 0xF800);
    At(*image, 0, 0) = pixel565::Pack(16, 32, 1);  // 131, 129, 8
    // Green reaches exactly 129 + 126 = 255 and packs to 63. Blue becomes 13, which still packs to
    // 1, so a small addition can vanish.
    image->AddColor8(0, 126, 5);
    EXPECT_EQ(At(*image, 0, 0), pixel565::Pack(16, 63, 1));
}

TEST(SquareRootTest, SixteenthsFromTheTableAndBitByBit) {
    for (bool table : {false, true}) {
        // The object is never passed on; it only has to be alive during the pass, so it must not
        // become a temporary.
        std::unique_ptr<CMathTables> tables = table ? std::make_unique<CMathTables>() : nullptr;
        // Results are in sixteenths and truncated: the root of 10000 is 100, or 1600, and that of
        // 4097 is just above 64, still 1024.
        EXPECT_EQ(ISqrt256(10000), 1600);
        EXPECT_EQ(ISqrt256(4), 32);
        EXPECT_EQ(ISqrt256(4096), 1024);
        EXPECT_EQ(ISqrt256(4097), 1024);
        EXPECT_EQ(ISqrt256(-5), 0);
    }
}

TEST_F(AlphaSurfaceTest, SmoothLines) {
    CDIBDC dib(12, 11, 0, 0, 0, 0);
    // A plain image starts without an alpha plane, so it is filled with zeros before the line is
    // drawn and the bytes are read.
    dib.FillAlpha(0);
    dib.DrawSmoothLineAlpha(0, 5, 10, 5);
    // Both end points belong to the line, which makes 11 columns. The rows beside it get a third
    // of full coverage, 255 / 3 = 85.
    for (int x = 0; x <= 10; ++x) {
        EXPECT_EQ(*dib.GetAlphaAddress(x, 5), 255);
        EXPECT_EQ(*dib.GetAlphaAddress(x, 4), 85);
        EXPECT_EQ(*dib.GetAlphaAddress(x, 6), 85);
        EXPECT_EQ(*dib.GetAlphaAddress(x, 3), 0);
    }
    EXPECT_EQ(*dib.GetAlphaAddress(11, 5), 0);

    // The coverage paints the colour at the line's level; elsewhere the pixels stay.
    auto painted = pixeltest::PatternImage(12, 11, 0, 1);
    const Snapshot before(*painted);
    painted->DrawSmoothLine(RGB(255, 255, 255), 255, 0, 5, 10, 5);
    ExpectPixels("line", Rows(*painted), [&](int x, int y) -> std::uint16_t {
        const std::uint16_t p = before(x, y);
        if (x > 10 || y < 4 || y > 6) return p;
        const int q = y == 5 ? 255 : 85;
        // Coverage 85 becomes 85 x 32 / 255 = 10 and 85 x 64 / 255 = 21, while 255 gives 32 and
        // 64, the full colour.
        return pixel565::Mix(0xFFFF, p, q * 32 / 255, q * 64 / 255);
    });
    // A diagonal cut at the drawable rectangle's right edge.
    CDIBDC diagonal(8, 8, 0, 0, 0, 0);
    diagonal.FillAlpha(0);
    diagonal.DrawSmoothLineAlpha(0, 0, 20, 20);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(*diagonal.GetAlphaAddress(i, i), 255);
}

TEST_F(AlphaSurfaceTest, FlippedCopiesCarryThePlaneAndTheState) {
    auto image = AlphaPattern(5, 3, 4, [](int x, int y) { return 10 * x + y; }, 0x1000);
    // Setting the state by hand keeps the chosen alpha bytes, so each stays unique to its position
    // and a wrongly placed one shows up.
    image->m_alphaState = CAlphaDIBDC::kPremultiplied;
    for (const auto& [mirror, flip] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        auto copy = image->CreateFlippedCopy(mirror, flip);
        auto* alpha = dynamic_cast<CAlphaDIBDC*>(copy.get());
        ASSERT_NE(alpha, nullptr);
        EXPECT_EQ(alpha->m_alphaState, CAlphaDIBDC::kPremultiplied);
        EXPECT_EQ(alpha->GetFlags(), 0x1000u);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const int sx = mirror ? 4 - x : x, sy = flip ? 2 - y : y;
                EXPECT_EQ(At(*alpha, x, y), At(*image, sx, sy)) << x << "," << y;
                EXPECT_EQ(*alpha->GetAlphaAddress(x, y), *image->GetAlphaAddress(sx, sy)) << x << "," << y;
            }
    }
}
