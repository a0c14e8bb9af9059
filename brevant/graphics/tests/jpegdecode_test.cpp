/*
 * Decodes JPEGs made from four flat colour quarters and checks size, orientation, scaling,
 * progress calls and refusals. Exact comparisons use ReferenceDecode, the library's own output for
 * the same bytes, while NearColour checks the orientation on its own. Buffers start out filled
 * with a marker value, so the tests can tell which pixels a decode wrote and which it left alone.
 */
#include "brevant/graphics/jpegdecode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "brevant/graphics/decodeprogress.h"
#include "brevant/graphics/tests/jpegmaker.h"

namespace {

// As a 5-6-5 pixel this has the fields 2, 17 and 20, far from each of the quarter colours.
constexpr std::uint16_t kUntouched = 0x1234;

// Four flat quarters, so that an upside-down or mirrored picture shows at once.
Rgb8 Quarters(int x, int y, int width, int height) {
    // Red is top left, green top right, blue bottom left and white bottom right.
    const bool right = x >= width / 2, bottom = y >= height / 2;
    return bottom ? (right ? Rgb8{255, 255, 255} : Rgb8{0, 0, 255}) : (right ? Rgb8{0, 255, 0} : Rgb8{255, 0, 0});
}

std::vector<std::uint8_t> QuarterJpeg(int width, int height) {
    return MakeJpeg(width, height, [=](int x, int y) { return Quarters(x, y, width, height); });
}

// Pixels of a buffer of width x height, all kUntouched to begin with.
struct Buffer {
    // The product is formed as size_t, so it does not go through int.
    Buffer(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, kUntouched) {}
    std::uint16_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int width, height;
    std::vector<std::uint16_t> pixels;
};

// Checks every pixel of the buffer: expected gives the pixel, or kUntouched outside the picture.
void ExpectBuffer(const Buffer& buffer, const std::function<std::uint16_t(int, int)>& expected) {
    for (int y = 0; y < buffer.height; ++y)
        for (int x = 0; x < buffer.width; ++x)
            ASSERT_EQ(buffer.At(x, y), expected(x, y)) << "pixel " << x << ", " << y;
}

// Close to a quarter's colour: the picture is the right way round.
bool NearColour(std::uint16_t p, Rgb8 c) {
    return std::abs((p >> 11) - (c.r >> 3)) <= 1 && std::abs(((p >> 5) & 63) - (c.g >> 2)) <= 2 &&
           std::abs((p & 31) - (c.b >> 3)) <= 1;
}

TEST(JpegDecode, SizeAndComponents) {
    const auto colour = MakeJpeg(40, 24, [](int, int) { return Rgb8{9, 9, 9}; });
    const auto grey = MakeJpeg(17, 5, [](int, int) { return Rgb8{9, 9, 9}; }, true);
    int w = 0, h = 0, components = 0;
    ASSERT_TRUE(ReadJpegSize(colour.data(), static_cast<int>(colour.size()), w, h, &components));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 24);
    EXPECT_EQ(components, 3);
    ASSERT_TRUE(ReadJpegSize(grey.data(), static_cast<int>(grey.size()), w, h, &components));
    EXPECT_EQ(components, 1);
    ASSERT_TRUE(GetJpegSize(grey.data(), static_cast<int>(grey.size()), w, h));
    EXPECT_EQ(w, 17);
    EXPECT_EQ(h, 5);
    const std::uint8_t notJpeg[] = "GIF89a and more bytes";
    EXPECT_FALSE(GetJpegSize(notJpeg, sizeof notJpeg, w, h));
    // Two bytes of a good file are too few to reach the frame header that holds the size.
    EXPECT_FALSE(GetJpegSize(colour.data(), 2, w, h));
}

TEST(JpegDecode, ReducedScalesMatchTheLibrarysOwnDecode) {
    const auto jpeg = QuarterJpeg(640, 480);
    for (int scale : {1, 2, 4}) {
        int w = 0, h = 0;
        const std::vector<std::uint16_t> reference = ReferenceDecode(jpeg, scale, w, h);
        ASSERT_EQ(w, 640 / scale);
        // The buffer width is also the row pitch, so the three extra columns reveal a decoder that
        // runs on past the picture's edge or steps by the wrong pitch.
        Buffer buffer(w + 3, h + 1);  // a wider row and a spare row stay untouched
        ASSERT_TRUE(DecodeJpeg(jpeg.data(), static_cast<int>(jpeg.size()), buffer.pixels.data(), buffer.width,
                               buffer.height, scale))
            << scale;
        ExpectBuffer(buffer, [&](int x, int y) {
            return x < w && y < h ? reference[static_cast<std::size_t>(y) * w + x] : kUntouched;
        });
        // The reference could be turned the same way as the result; a white bottom right corner
        // rules that out.
        EXPECT_TRUE(NearColour(buffer.At(w - 1, h - 1), {255, 255, 255}));
    }
}

TEST(JpegDecode, RegionsTooSmallAreRefused) {
    const auto jpeg = QuarterJpeg(640, 480);
    const int size = static_cast<int>(jpeg.size());
    Buffer small(320, 240);
    // Half of 640 x 480 fills the buffer exactly, which is still accepted.
    EXPECT_TRUE(DecodeJpeg(jpeg.data(), size, small.pixels.data(), 320, 240, 2));
    Buffer untouched(320, 240);
    EXPECT_FALSE(DecodeJpeg(jpeg.data(), size, untouched.pixels.data(), 320, 240, 1));
    // The same picture moved one column right needs 321 columns. The next call enlarges to 1280 x
    // 960, and the last starts one column left of the buffer.
    EXPECT_FALSE(DecodeJpegRegion(jpeg.data(), size, untouched.pixels.data(), 2, 1, 0, 320, 240, nullptr, nullptr));
    EXPECT_FALSE(DecodeJpegRegion(jpeg.data(), size, untouched.pixels.data(), -2, 0, 0, 320, 240, nullptr, nullptr));
    EXPECT_FALSE(DecodeJpegRegion(jpeg.data(), size, untouched.pixels.data(), 2, -1, 0, 320, 240, nullptr, nullptr));
    // All four refusals must come before the first pixel is written.
    EXPECT_EQ(untouched.pixels, Buffer(320, 240).pixels);
}

TEST(JpegDecode, NegativeScaleTurnsAndRepeats) {
    const auto jpeg = QuarterJpeg(100, 50);
    int w = 0, h = 0;
    const std::vector<std::uint16_t> reference = ReferenceDecode(jpeg, 1, w, h);
    for (int scale : {-1, -2, -3}) {
        // A negative scale enlarges by its magnitude and puts the picture upside down.
        const int n = -scale;
        // The picture is placed at 2, 3, which leaves margins of 2 and 3 columns at the sides and
        // of 3 rows above and 1 below.
        Buffer buffer(100 * n + 5, 50 * n + 4);
        ASSERT_TRUE(DecodeJpegRegion(jpeg.data(), static_cast<int>(jpeg.size()), buffer.pixels.data(), scale, 2, 3,
                                     buffer.width, buffer.height, nullptr, nullptr));
        ExpectBuffer(buffer, [&](int x, int y) {
            const int px = x - 2, py = y - 3;
            if (px < 0 || py < 0 || px >= 100 * n || py >= 50 * n) return kUntouched;
            // At scale -2, buffer pixel 5, 6 is picture pixel 3, 3 and takes column 3 / 2 = 1 of
            // source row 49 - 3 / 2 = 48.
            return reference[static_cast<std::size_t>(49 - py / n) * 100 + px / n];
        });
        EXPECT_TRUE(NearColour(buffer.At(2, 3), {0, 0, 255})) << "the blue quarter comes out on top";
    }
}

// Counts the calls and answers as told; checks the busy flag meanwhile.
class Progress : public CDecodeProgress {
public:
    // Calls are counted from 1, so the default of 0 never matches and the decode runs to its end.
    explicit Progress(int stopAt = 0) : m_stopAt(stopAt) {}
    bool Continue(int done, int total) override {
        ++calls;
        // Combined with &=, so a single wrong call leaves the flag false however many good ones
        // follow.
        busySeen &= IsJpegDecodeBusy() == 1;
        argumentsSeen &= done == 0 && total == 1;
        return calls != m_stopAt;
    }
    int calls = 0;
    bool busySeen = true;
    bool argumentsSeen = true;

private:
    int m_stopAt;
};

TEST(JpegDecode, ProgressIsAskedEveryElevenReadsOfTwoRows) {
    const auto jpeg = QuarterJpeg(64, 480);
    Buffer buffer(64, 480);
    Progress progress;
    ASSERT_TRUE(DecodeJpegWithProgress(jpeg.data(), static_cast<int>(jpeg.size()), buffer.pixels.data(), 64, 480, 0, 0,
                                       0, 0, &progress));
    // 480 rows at two a read are 240 reads; 240 / 11 leaves 21 full groups, and the last 9 reads
    // ask nothing.
    EXPECT_EQ(progress.calls, 21);
    EXPECT_TRUE(progress.busySeen);
    EXPECT_TRUE(progress.argumentsSeen);
    // The flag must drop again after a finished decode, and likewise after a cancelled one in the
    // next test.
    EXPECT_EQ(IsJpegDecodeBusy(), 0);
    // Without a progress object the decode just runs.
    EXPECT_TRUE(DecodeJpegWithProgress(jpeg.data(), static_cast<int>(jpeg.size()), buffer.pixels.data(), 64, 480, 0,
                                       0, 0, 0, nullptr));
}

TEST(JpegDecode, CancelKeepsTheRowsReadSoFar) {
    const auto jpeg = QuarterJpeg(64, 100);
    for (int bottomUp : {0, 1}) {
        Buffer buffer(64, 100);
        Progress stopFirst(1);
        EXPECT_FALSE(DecodeJpegWithProgress(jpeg.data(), static_cast<int>(jpeg.size()), buffer.pixels.data(), 64, 100,
                                            0, 0, bottomUp, 0, &stopFirst));
        EXPECT_EQ(stopFirst.calls, 1);
        EXPECT_EQ(IsJpegDecodeBusy(), 0);
        for (int y = 0; y < 100; ++y) {
            // The first question comes after 11 reads, which is 22 rows. Read bottom-up, these are
            // the last rows of the buffer, 78 to 99.
            const bool decoded = bottomUp ? y >= 100 - 22 : y < 22;
            EXPECT_EQ(buffer.At(5, y) != kUntouched, decoded) << "row " << y << (bottomUp ? " bottom-up" : "");
        }
    }
}

TEST(JpegDecode, ScaledWithProgress) {
    const auto jpeg = QuarterJpeg(128, 96);
    Buffer buffer(64, 48);
    Progress progress;
    ASSERT_TRUE(DecodeJpegScaledWithProgress(jpeg.data(), static_cast<int>(jpeg.size()), buffer.pixels.data(), 64, 48,
                                             2, &progress));
    // Half of 96 rows is 48, or 24 reads, with questions after the 11th and the 22nd.
    EXPECT_EQ(progress.calls, 2);  // 24 reads
    EXPECT_TRUE(progress.busySeen);
    // Green at the top right shows that this path writes from the top down.
    EXPECT_TRUE(NearColour(buffer.At(63, 0), {0, 255, 0}));
}

TEST(JpegDecode, DamagedAndTruncatedDataFail) {
    const auto jpeg = QuarterJpeg(64, 64);
    // A frame header of 7-bit samples, which no decoder takes.
    std::vector<std::uint8_t> damaged = jpeg;
    // Looks for the baseline frame marker FF C0. Two length bytes follow it, so the sample
    // precision is at offset 4.
    for (std::size_t i = 0; i + 4 < damaged.size(); ++i)
        if (damaged[i] == 0xFF && damaged[i + 1] == 0xC0) {
            damaged[i + 4] = 7;
            break;
        }
    // The file without its end marker still holds all of its picture data, yet it counts as a
    // failure.
    const struct {
        const char* name;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"cut in the middle", {jpeg.begin(), jpeg.begin() + jpeg.size() / 2}},
        {"end marker missing", {jpeg.begin(), jpeg.end() - 2}},
        {"cut in the header", {jpeg.begin(), jpeg.begin() + 100}},
        {"no JPEG", std::vector<std::uint8_t>(500, 0x42)},
        {"bad frame header", damaged},
    };
    for (const auto& c : cases) {
        Buffer buffer(64, 64);
        EXPECT_FALSE(DecodeJpeg(c.data.data(), static_cast<int>(c.data.size()), buffer.pixels.data(), 64, 64, 1))
            << c.name;
    }
}

}  // namespace
