/*
 * Feeds DecodeGif with files built by GifMaker and compares the resulting 16-bit pixels, and the
 * alpha plane where there is one, with values computed from the palette. Most pictures come from
 * Image, whose index pattern FromIndices repeats when it predicts a pixel, so the two formulas
 * must change together. The later tests supply raw LZW codes or damage the finished bytes to reach
 * paths that a well-formed literal stream does not.
 */
#include "brevant/graphics/gifdecode.h"

#include <gtest/gtest.h>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/gifmaker.h"
#include "platform/debugoutput.h"

namespace {

using pixeltest::ExpectPixels;
using pixeltest::Rows;

// Four colours; entry 1 is (255, 128, 64).
const std::vector<std::uint8_t> kGlobal{10, 20, 30, 255, 128, 64, 0, 0, 255, 200, 200, 200};
// kGlobal cut to 5, 6 and 5 bits. Entry 1 gives 255 >> 3 = 31, 128 >> 2 = 32 and 64 >> 3 = 8,
// together 0xFC08.
const std::vector<std::uint16_t> kGlobal565{0x08A3, 0xFC08, 0x001F, 0xCE59};

// With four colours each row starts two entries further on, 0 1 2 3 and then 2 3 0 1, so swapped
// neighbouring rows are noticed. With two colours all rows are alike.
std::vector<std::uint8_t> Indices(int width, int height, int colours) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.push_back(static_cast<std::uint8_t>((x + 2 * y) % colours));
    return out;
}

std::unique_ptr<CDIBDC> Decode(const GifMaker& gif, int withAlpha) {
    const std::vector<std::uint8_t> file = gif.Make();
    return DecodeGif(file.data(), static_cast<int>(file.size()), withAlpha, 0);
}

// A minimum code size of 2 has literals 0 to 3 only, so a test with larger indices must raise
// minCodeSize as well.
GifImage Image(int width, int height, int colours = 4) {
    GifImage image;
    image.width = width;
    image.height = height;
    image.minCodeSize = 2;
    image.indices = Indices(width, height, colours);
    return image;
}

// The expected colour of (x, y) in an image decoded from Indices: columns past the width are
// the padding entry.
pixeltest::Expected FromIndices(int width, const std::vector<std::uint16_t>& palette, int colours, int pad,
                                int transparent = -1) {
    // Captures by value, because callers pass temporary palettes. The pad is an index and not a
    // colour, so padding turns black too when it is the transparent index.
    return [=](int x, int y) -> std::uint16_t {
        const int index = x < width ? (x + 2 * y) % colours : pad;
        return index == transparent ? 0 : palette[index];
    };
}

TEST(GifDecode, GlobalPaletteAndPaddingToAMultipleOfFour) {
    GifMaker gif{kGlobal, {Image(5, 3)}};
    auto image = Decode(gif, 0);
    ASSERT_TRUE(image);
    // Five columns are rounded up to eight; columns 5 to 7 show entry 0.
    EXPECT_EQ(image->m_width, 8);
    EXPECT_EQ(image->m_height, 3);
    EXPECT_EQ(image->GetAlphaDIB(), nullptr);
    ExpectPixels("global", Rows(*image), FromIndices(5, kGlobal565, 4, 0));
}

TEST(GifDecode, LocalPaletteOverridesTheGlobalOne) {
    GifImage local = Image(4, 2, 2);
    // Green and red, 0x07E0 and 0xF800, neither of which is in the global table.
    local.localPalette = {0, 255, 0, 255, 0, 0};
    auto image = Decode(GifMaker{kGlobal, {local}}, 0);
    ASSERT_TRUE(image);
    ExpectPixels("local", Rows(*image), FromIndices(4, {0x07E0, 0xF800}, 2, 0));
}

TEST(GifDecode, WithoutAnyTableIndicesAreGreys) {
    GifImage grey = Image(4, 1);
    // Indices up to 255 need eight-bit literals. Each index serves as its own grey level: 100
    // gives 12, 25 and 12 in the three fields, or 0x632C.
    grey.minCodeSize = 8;
    grey.indices = {0, 100, 200, 255};
    auto image = Decode(GifMaker{{}, {grey}}, 0);
    ASSERT_TRUE(image);
    const std::uint16_t expected[] = {0x0000, 0x632C, 0xCE59, 0xFFFF};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(*image->GetPixelAddress(x, 0), expected[x]);
}

TEST(GifDecode, TransparentIndexWithAndWithoutAlpha) {
    const struct {
        int transparent;
        int withAlpha;
        int pad;          // the index the padding columns show
        int shownAsBlack; // the index drawn black (-1: none)
    } cases[] = {
        {2, 1, 2, 2},   // with alpha the transparent entry turns black, and pads the rows
        {0, 1, 0, 0},   // index 0 is not used for padding, but is itself transparent
        {2, 0, 0, -1},  // without alpha the palette stays as it is
    };
    for (const auto& c : cases) {
        GifImage image = Image(5, 3);
        image.transparent = c.transparent;
        auto decoded = Decode(GifMaker{kGlobal, {image}}, c.withAlpha);
        ASSERT_TRUE(decoded);
        ExpectPixels("transparent", Rows(*decoded), FromIndices(5, kGlobal565, 4, c.pad, c.shownAsBlack));
        ASSERT_EQ(decoded->GetAlphaDIB() != nullptr, c.withAlpha != 0);
        // Without alpha there is no plane to read, so the remaining checks would have nothing to
        // work on.
        if (!c.withAlpha) continue;
        EXPECT_EQ(decoded->GetFlags() & 0x400, 0x400u);
        EXPECT_EQ(static_cast<CAlphaDIBDC*>(decoded.get())->m_alphaState, 1u);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 8; ++x) {
                const int index = x < 5 ? (x + 2 * y) % 4 : c.pad;
                // Padding follows the same rule as the picture: in both alpha cases it shows the
                // transparent index and therefore has alpha 0.
                ASSERT_EQ(*decoded->GetAlphaAddress(x, y), index == c.transparent ? 0 : 255) << x << "," << y;
            }
    }
}

// Ten rows give the first pass two rows, 0 and 8. The second brings 4, the third 2 and 6, and the
// last the odd rows.
TEST(GifDecode, InterlacedRowsComeInFourPasses) {
    // Row r of the file holds the value of the display row it lands on.
    const std::vector<std::uint8_t> fileOrder{0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    GifImage image;
    image.width = 1;
    image.height = 10;
    image.interlaced = true;
    image.minCodeSize = 4;
    image.indices = fileOrder;
    std::vector<std::uint8_t> palette;
    // Entry i has red i * 16, so display row 3 must show red 48. The steps stay distinct after red
    // is cut to five bits.
    for (int i = 0; i < 16; ++i) palette.insert(palette.end(), {static_cast<std::uint8_t>(i * 16), 0, 0});
    auto decoded = Decode(GifMaker{palette, {image}}, 0);
    ASSERT_TRUE(decoded);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(*decoded->GetPixelAddress(0, y), ToRGB565(RGB(y * 16, 0, 0))) << y;
}

TEST(GifDecode, OnlyTheLastOfTwoImagesCounts) {
    // The second image differs from the first in size and palette, so anything kept from the first
    // would show. Its three columns are padded to four.
    GifImage second = Image(3, 2, 2);
    second.localPalette = {0, 0, 255, 255, 255, 255};
    auto image = Decode(GifMaker{kGlobal, {Image(6, 5), second}}, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->m_width, 4);
    EXPECT_EQ(image->m_height, 2);
    ExpectPixels("second", Rows(*image), FromIndices(3, {0x001F, 0xFFFF}, 2, 0));
}

TEST(GifDecode, CodesTheDecoderBuildsOnItsOwn) {
    // Minimum size 2: clear 4, end 5, first free code 6.
    const struct {
        std::vector<int> codes;
        std::vector<std::uint8_t> indices;
    } cases[] = {
        {{4, 1, 6, 5}, {1, 1, 1}},                 // a code not yet in the table: previous string + its first
        {{4, 1, 2, 6, 3, 5}, {1, 2, 1, 2, 3}},     // an entry made from the last two strings
        {{4, 3, 4, 2, 5}, {3, 2}},                 // a clear in between starts afresh
        {{4, 0, 1, 2, 3, 3}, {0, 1, 2, 3}},        // no end code: the pixels end it
    };
    // In the second row, reading 2 after 1 creates entry 6 as the string 1 2, so code 6 yields 1
    // 2. In the first, code 6 arrives before its entry exists and yields 1 1, the previous string
    // and its first index.
    for (const auto& c : cases) {
        GifImage image = Image(static_cast<int>(c.indices.size()), 1);
        image.codes = c.codes;
        auto decoded = Decode(GifMaker{kGlobal, {image}}, 0);
        ASSERT_TRUE(decoded);
        for (std::size_t x = 0; x < c.indices.size(); ++x)
            EXPECT_EQ(*decoded->GetPixelAddress(static_cast<int>(x), 0), kGlobal565[c.indices[x]]) << x;
    }
}

TEST(GifDecode, IndicesBeyondThePaletteStayInBounds) {
    platform::DebugCapture debug;
    // Eight-bit codes over a four-entry table, and a transparent index far past it.
    GifImage image = Image(4, 1);
    image.minCodeSize = 8;
    image.indices = {1, 200, 3, 250};
    image.transparent = 200;
    auto decoded = Decode(GifMaker{kGlobal, {image}}, 1);
    ASSERT_TRUE(decoded);
    // Index 250 lies outside the four entries and comes out black but opaque. Index 200 is black
    // as well, yet has alpha 0 because it equals the transparent index.
    const std::uint16_t expected[] = {0xFC08, 0, 0xCE59, 0};
    const std::uint8_t alpha[] = {255, 0, 255, 255};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(*decoded->GetPixelAddress(x, 0), expected[x]) << x;
        EXPECT_EQ(*decoded->GetAlphaAddress(x, 0), alpha[x]) << x;
    }
}

TEST(GifDecode, OnlyTheFirstTwoLettersAreChecked) {
    std::vector<std::uint8_t> file = GifMaker{kGlobal, {Image(4, 1)}}.Make();
    file[2] = 'x';
    file[5] = '?';
    EXPECT_TRUE(DecodeGif(file.data(), static_cast<int>(file.size()), 0, 0));
}

TEST(GifDecode, DamagedFilesGiveNoImage) {
    // The image is added after the change has run, so a lambda may alter the image or the file as
    // a whole.
    const auto with = [](auto change) {
        GifImage image = Image(4, 2);
        GifMaker gif{kGlobal, {}};
        change(image, gif);
        gif.images.push_back(image);
        return gif.Make();
    };
    const std::vector<std::uint8_t> good = with([](auto&, auto&) {});
    std::vector<std::uint8_t> bitmap = good;
    bitmap[0] = 'B';
    bitmap[1] = 'M';
    // A null report means that only the refusal is checked, not what is traced.
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        const char16_t* report;
    } cases[] = {
        {"not a GIF", bitmap, nullptr},
        {"header only", {good.begin(), good.begin() + 13}, nullptr},
        {"cut in the palette", {good.begin(), good.begin() + 17}, nullptr},
        {"cut in the codes", {good.begin(), good.end() - 4}, nullptr},
        {"no image", GifMaker{kGlobal, {}}.Make(), nullptr},
        {"width 0", with([](auto& i, auto&) { i.width = 0; }), u"gifdecode(line 281)"},
        {"width 2000", with([](auto& i, auto&) { i.width = 2000; }), u"gifdecode(line 281)"},
        {"height 0", with([](auto& i, auto&) { i.height = 0; }), u"gifdecode(line 282)"},
        {"height 2000", with([](auto& i, auto&) { i.height = 2000; }), u"gifdecode(line 282)"},
        {"code size 1", with([](auto& i, auto&) { i.minCodeSize = 1; }), nullptr},
        {"code size 12", with([](auto& i, auto&) { i.minCodeSize = 12; i.codes = {4096, 1, 4097}; }), nullptr},
        {"first code no literal", with([](auto& i, auto&) { i.codes = {4, 6, 5}; }), nullptr},
        {"code past the table", with([](auto& i, auto&) { i.codes = {4, 1, 7, 5}; }), nullptr},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so a trace can only come from the row being tested.
        platform::DebugCapture debug;
        EXPECT_FALSE(DecodeGif(c.file.data(), static_cast<int>(c.file.size()), 1, 0)) << c.name;
        if (c.report) {
            EXPECT_TRUE(debug.Contains(c.report)) << c.name;
        }
    }
}

TEST(GifDecode, ALaterDamagedImageLeavesNone) {
    GifImage broken = Image(4, 1);
    // The first image is sound, yet it is not returned when the second one fails.
    broken.codes = {4, 1, 7, 5};
    EXPECT_FALSE(Decode(GifMaker{kGlobal, {Image(4, 1), broken}}, 0));
}

}  // namespace
