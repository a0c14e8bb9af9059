/*
 * Runs LoadPNGImage on pictures built in memory by PngMaker and compares the resulting RGB565
 * pixels and alpha bytes with values computed separately. Formats() pairs a way to fill the maker
 * with the colour expected at each position, and the parameterised test loads each pair plain and
 * interlaced. The conversion tests use one-row pictures to follow rounding and dithering along a
 * row. The failure test damages one good file in several ways and expects no image from any of
 * them.
 */
#include "brevant/graphics/pngload.h"

#include <gtest/gtest.h>
#include <png.h>

#include <functional>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "platform/debugoutput.h"

namespace {

using pixeltest::ExpectPixels;
using pixeltest::Rows;

struct Rgba {
    int r, g, b, a;
};

// Channel values that differ from pixel to pixel and reach both ends of the range.
int Level(int x, int y, int k) { return (x * 53 + y * 97 + k * 71) % 256; }

// Near-white (250, 250, 250) becomes 0xF800 | 0x07C0 | 0x1F = 0xFFDF, which is not quite white.
std::uint16_t Truncated(const Rgba& c) {
    return static_cast<std::uint16_t>((c.r & 0xF8) << 8 | (c.g & 0xFC) << 3 | c.b >> 3);
}

// A picture in one PNG format, and the 8-bit colour each pixel must come out as.
struct Format {
    const char* name;
    // Sets colour type, depth and rows, plus palette and transparency where the format has them.
    // Picture() sets the size and the interlacing.
    std::function<void(PngMaker&)> fill;
    std::function<Rgba(int x, int y)> expected;
    // True when the loader must also deliver an alpha plane.
    bool alpha;
};

// An odd width leaves a part-filled last byte in the packed formats: 9 pixels take two bytes at 1
// bit and five at 4 bits.
constexpr int kW = 9, kH = 7;

// Sixteen RGB triples. The XOR changes the upper four bits by entry: entry 1 has red 53 ^ 16 = 37.
std::vector<std::uint8_t> SixteenPalette() {
    std::vector<std::uint8_t> palette;
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k) palette.push_back(static_cast<std::uint8_t>(Level(i, 0, k) ^ (i * 16)));
    return palette;
}
// Over the 9 x 7 picture x + 3 * y runs from 0 to 26, so all sixteen entries are used.
int PaletteIndex(int x, int y) { return (x + 3 * y) % 16; }
// The alpha i * 17 spreads entries 0 to 15 evenly over 0 to 255, and must agree with the
// transparency list that Palette8Transparent gives the maker.
Rgba PaletteColour(int x, int y, bool transparent) {
    const std::vector<std::uint8_t> p = SixteenPalette();
    const int i = PaletteIndex(x, y);
    return {p[i * 3], p[i * 3 + 1], p[i * 3 + 2], transparent ? i * 17 : 255};
}

// Returns a filler that sets the type and depth and calls sample(row, y) once for each picture
// row. The row starts empty, so sample must append or assign all its bytes. Everything is captured
// by value because the filler is kept in the static table.
template <class Sample>
std::function<void(PngMaker&)> Rows(int colorType, int depth, Sample sample) {
    return [=](PngMaker& m) {
        m.colorType = colorType;
        m.bitDepth = depth;
        for (int y = 0; y < kH; ++y) {
            std::vector<std::uint8_t> row;
            sample(row, y);
            m.rows.push_back(row);
        }
    };
}

// The table is built on first use, so it is ready whenever the test registration asks for it.
// Other tests pick Rgb8 as entry 0 and Rgba8 as entry 1, so new formats belong at the end.
const std::vector<Format>& Formats() {
    static const std::vector<Format> formats{
        {"Rgb8", Rows(PNG_COLOR_TYPE_RGB, 8, [](auto& row, int y) {
             for (int x = 0; x < kW; ++x)
                 for (int k = 0; k < 3; ++k) row.push_back(Level(x, y, k));
         }),
         [](int x, int y) { return Rgba{Level(x, y, 0), Level(x, y, 1), Level(x, y, 2), 255}; }, false},
        {"Rgba8", Rows(PNG_COLOR_TYPE_RGBA, 8, [](auto& row, int y) {
             for (int x = 0; x < kW; ++x)
                 for (int k = 0; k < 4; ++k) row.push_back(Level(x, y, k));
         }),
         [](int x, int y) { return Rgba{Level(x, y, 0), Level(x, y, 1), Level(x, y, 2), Level(x, y, 3)}; }, true},
        {"Rgb16", Rows(PNG_COLOR_TYPE_RGB, 16, [](auto& row, int y) {
             for (int x = 0; x < kW; ++x)
                 for (int k = 0; k < 3; ++k) {
                     // PNG stores 16-bit samples with the high byte first. The expected colour is
                     // the high byte alone: sample 0x3555 must come out as 0x35, whatever the
                     // filler in the low byte.
                     row.push_back(Level(x, y, k));
                     row.push_back(0x55);
                 }
         }),
         [](int x, int y) { return Rgba{Level(x, y, 0), Level(x, y, 1), Level(x, y, 2), 255}; }, false},
        {"Rgba16", Rows(PNG_COLOR_TYPE_RGBA, 16, [](auto& row, int y) {
             for (int x = 0; x < kW; ++x)
                 for (int k = 0; k < 4; ++k) {
                     // High byte first again, and here the rule covers the alpha sample as well.
                     row.push_back(Level(x, y, k));
                     row.push_back(0x2A);
                 }
         }),
         [](int x, int y) { return Rgba{Level(x, y, 0), Level(x, y, 1), Level(x, y, 2), Level(x, y, 3)}; }, true},
        {"Grey8", Rows(PNG_COLOR_TYPE_GRAY, 8, [](auto& row, int y) {
             for (int x = 0; x < kW; ++x) row.push_back(Level(x, y, 0));
         }),
         [](int x, int y) { return Rgba{Level(x, y, 0), Level(x, y, 0), Level(x, y, 0), 255}; }, false},
        {"Grey1", Rows(PNG_COLOR_TYPE_GRAY, 1, [](auto& row, int y) {
             row.assign(2, 0);
             // The leftmost pixel is the top bit of a byte, so x = 8 lands in bit 7 of the second
             // byte. A set bit must load as 255, not 1.
             for (int x = 0; x < kW; ++x)
                 if ((x + y) % 2) row[x / 8] |= 0x80 >> (x % 8);
         }),
         [](int x, int y) { return (x + y) % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255}; }, false},
        {"GreyAlpha8", Rows(PNG_COLOR_TYPE_GRAY_ALPHA, 8, [](auto& row, int y) {
             for (int x = 0; x < kW; ++x) {
                 row.push_back(Level(x, y, 0));
                 row.push_back(Level(x, y, 1));
             }
         }),
         [](int x, int y) { return Rgba{Level(x, y, 0), Level(x, y, 0), Level(x, y, 0), Level(x, y, 1)}; }, true},
        {"Palette4",
         [](PngMaker& m) {
             Rows(PNG_COLOR_TYPE_PALETTE, 4, [](auto& row, int y) {
                 row.assign((kW + 1) / 2, 0);
                 // Two pixels share a byte, the even x in the upper four bits. The ninth pixel
                 // leaves the lower half of the fifth byte zero.
                 for (int x = 0; x < kW; ++x) row[x / 2] |= PaletteIndex(x, y) << (x % 2 ? 0 : 4);
             })(m);
             m.palette = SixteenPalette();
         },
         [](int x, int y) { return PaletteColour(x, y, false); }, false},
        {"Palette8Transparent",
         [](PngMaker& m) {
             Rows(PNG_COLOR_TYPE_PALETTE, 8, [](auto& row, int y) {
                 for (int x = 0; x < kW; ++x) row.push_back(PaletteIndex(x, y));
             })(m);
             m.palette = SixteenPalette();
             // One alpha byte for each palette entry, in palette order.
             for (int i = 0; i < 16; ++i) m.transparency.push_back(i * 17);
         },
         [](int x, int y) { return PaletteColour(x, y, true); }, true},
    };
    return formats;
}

std::vector<std::uint8_t> Picture(const Format& format, bool interlaced = false) {
    PngMaker maker;
    maker.width = kW;
    maker.height = kH;
    maker.interlaced = interlaced;
    format.fill(maker);
    return maker.Make();
}

std::unique_ptr<CDIBDC> Load(const std::vector<std::uint8_t>& file, std::uint32_t flags = 0) {
    return LoadPNGImage(file.data(), static_cast<int>(file.size()), flags);
}

class PngFormats : public ::testing::TestWithParam<Format> {};

TEST_P(PngFormats, DecodeToTruncatedRgb565AndTheirAlpha) {
    const Format& format = GetParam();
    // Interlacing changes only the order of the pixels in the file, so both forms must give the
    // same picture.
    for (bool interlaced : {false, true}) {
        auto image = Load(Picture(format, interlaced));
        ASSERT_TRUE(image) << (interlaced ? "interlaced" : "plain");
        EXPECT_EQ(image->m_width, kW);
        EXPECT_EQ(image->m_height, kH);
        // The colour is expected as stored, not multiplied by the alpha.
        ExpectPixels(format.name, Rows(*image), [&](int x, int y) { return Truncated(format.expected(x, y)); });
        // An ASSERT, because the loop below reads through the alpha plane.
        ASSERT_EQ(image->GetAlphaDIB() != nullptr, format.alpha);
        if (!format.alpha) continue;
        EXPECT_EQ(image->GetFlags() & 0x400, 0x400u);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) ASSERT_EQ(*image->GetAlphaAddress(x, y), format.expected(x, y).a) << x << "," << y;
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Formats, PngFormats, ::testing::ValuesIn(Formats()),
                         [](const auto& info) { return std::string(info.param.name); });

// A one-row RGB picture of the given pixels.
std::vector<std::uint8_t> RowPicture(const std::vector<Rgba>& pixels) {
    PngMaker maker;
    maker.width = static_cast<int>(pixels.size());
    maker.height = 1;
    std::vector<std::uint8_t> row;
    // The a member is not stored, as the maker's default colour type is RGB.
    for (const Rgba& p : pixels) row.insert(row.end(), {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                                                         static_cast<std::uint8_t>(p.b)});
    maker.rows.push_back(row);
    return maker.Make();
}

TEST(PngConversion, PrimariesAndWhiteInBothModes) {
    const std::vector<Rgba> pixels{{255, 255, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    const std::vector<std::uint16_t> expected{0xFFFF, 0xF800, 0x07E0, 0x001F};
    // Channels at 0 or 255 have exact 5-bit and 6-bit values, so dithering has no loss to carry
    // and must not alter them.
    for (std::uint32_t flags : {0u, kPngDither}) {
        auto image = Load(RowPicture(pixels), flags);
        ASSERT_TRUE(image);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(*image->GetPixelAddress(x, 0), expected[x]) << "flags " << flags;
    }
}

TEST(PngConversion, DitherCarriesTheLossAlongTheRow) {
    // Red 100 is 97 in 5-bit steps of 8: 12 loses 1 a pixel, and the tenth pixel, finding the
    // sum below -8, takes 13 and gives 7 back.
    auto image = Load(RowPicture(std::vector<Rgba>(40, {100, 0, 0, 255})), kPngDither);
    ASSERT_TRUE(image);
    int sum = 0;
    for (int x = 0; x < 40; ++x) {
        const int r5 = *image->GetPixelAddress(x, 0) >> 11;
        // Nine pixels of 12 bring the sum to -9. Pixel 9 takes 13 and lifts it to -2, and seven
        // more losses reach -9 again at pixel 17, hence a step of 8 between the brighter pixels.
        EXPECT_EQ(r5, x == 9 || x == 17 || x == 25 || x == 33 ? 13 : 12) << x;
        sum += r5 * 8;
    }
    // 36 pixels of 96 and 4 of 104 average 96.8.
    EXPECT_NEAR(sum / 40.0, 97, 1);

    // Eleven near-white pixels leave every sum past its threshold: white must stay white.
    std::vector<Rgba> light(11, {250, 250, 250, 255});
    light.push_back({255, 255, 255, 255});
    image = Load(RowPicture(light), kPngDither);
    ASSERT_TRUE(image);
    // Level 31 is the highest that five bits hold, so a carried step up must not be added to it.
    EXPECT_EQ(*image->GetPixelAddress(11, 0), 0xFFFF);
}

TEST(PngConversion, DitherKeepsTheAlphaBytes) {
    const Format& rgba = Formats()[1];
    auto image = Load(Picture(rgba), kPngDither);
    ASSERT_TRUE(image && image->GetAlphaDIB());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(*image->GetAlphaAddress(x, y), rgba.expected(x, y).a);
}

TEST(PngFailures, DamagedFilesGiveNoImage) {
    platform::DebugCapture debug;
    const std::vector<std::uint8_t> good = Picture(Formats()[0]);
    // Each case changes its own copy, so it has just the one kind of damage.
    const auto changed = [&](auto change) {
        std::vector<std::uint8_t> file = good;
        change(file);
        return file;
    };
    // The 12 bytes at the end are the IEND chunk and the 4 before them the checksum of the pixel
    // data, so the byte 16 from the end belongs to that checksum. Cutting 20 bytes also removes
    // the last 4 bytes of compressed data. The size cases go through SetPngSize, which renews the
    // header's checksum, so the claimed size itself has to be refused and not a broken header.
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
    } cases[] = {
        {"empty", {}},
        {"seven bytes", {good.begin(), good.begin() + 7}},
        {"signature only", {good.begin(), good.begin() + 8}},
        {"no PNG", changed([](auto& f) { f[1] = 'B'; })},
        {"cut in the header", {good.begin(), good.begin() + 20}},
        {"cut in the pixels", {good.begin(), good.end() - 20}},
        {"damaged pixel chunk", changed([](auto& f) { f[f.size() - 16] ^= 0x5A; })},
        {"wider than any picture", changed([](auto& f) { SetPngSize(f, 100000, 7); })},
        {"too many pixels", changed([](auto& f) { SetPngSize(f, 8000, 8000); })},
        {"claims more rows than it has", changed([](auto& f) { SetPngSize(f, kW, 500); })},
    };
    // EXPECT, so that one accepted file does not hide the cases after it.
    for (const auto& c : cases) EXPECT_FALSE(Load(c.file)) << c.name;
}

}  // namespace
