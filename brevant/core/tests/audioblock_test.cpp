/*
 * Checks the sample memory and level of CAudioBlock and the mu-law conversion functions. The block
 * tests pass raw bytes through SetData or Resize and then look at the level, the length and the
 * wave header, which have to agree with the buffer after each change. The helpers build the
 * formats and the 16-bit sample bytes that these tests feed in.
 */
#include "brevant/core/audioblock.h"
#include "brevant/core/mulaw.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

platform::WAVEFORMATEX Bits(std::uint16_t bits) {
    platform::WAVEFORMATEX f;
    f.wFormatTag = platform::WAVE_FORMAT_PCM;
    f.nChannels = 1;
    f.wBitsPerSample = bits;
    return f;
}

// Stores the low byte first, as 16-bit PCM expects: -2 becomes FE FF.
std::vector<std::uint8_t> Samples16(std::initializer_list<int> samples) {
    std::vector<std::uint8_t> bytes;
    for (int s : samples) {
        bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

TEST(CAudioBlock, LevelFollowsTheSampleSize) {
    auto eight = Bits(8), sixteen = Bits(16), twentyFour = Bits(24);
    // For 8-bit data the level comes from the mean distance to 128: a distance of 16 gives 50,
    // while {0, 255} averages 127.5 and is held at 100. For 16-bit data it comes from the largest
    // magnitude, so -3270 gives 10.
    struct Case {
        const char* what;
        const platform::WAVEFORMATEX* format;
        std::vector<std::uint8_t> bytes;
        int level;
    } cases[] = {
        {"8-bit silence", &eight, {128, 128, 128}, 0},
        {"8-bit mean distance 16", &eight, {112, 144, 112, 144}, 50},
        {"8-bit full scale is held at 100", &eight, {0, 255, 0, 255}, 100},
        {"8-bit without samples", &eight, {}, 0},
        {"16-bit peak 32767", &sixteen, Samples16({0, 32767, -5}), 100},
        {"16-bit negative peak", &sixteen, Samples16({100, -3270, 3000}), 10},
        {"16-bit odd last byte ignored", &sixteen, {0x10, 0x00, 0xFF}, 0},
        {"no format keeps the level", nullptr, {0, 255}, 77},
        {"24-bit keeps the level", &twentyFour, {0, 0, 0x7F}, 77},
    };
    for (const Case& c : cases) {
        CAudioBlock block(nullptr);
        // A marker that no measured level in the table equals, so it shows whether SetData left
        // the level alone.
        block.m_nLevel = 77;
        ASSERT_EQ(block.SetData(c.format, c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size())), 1) << c.what;
        EXPECT_EQ(block.m_nLevel, c.level) << c.what;
        EXPECT_EQ(block.GetLength(), c.bytes.size()) << c.what;
    }
}

TEST(CAudioBlock, TheHeaderDescribesTheCopiedBytes) {
    CAudioBlock block(nullptr);
    std::vector<char> first(100, 'a');
    ASSERT_EQ(block.SetData(nullptr, first.data(), 100), 1);
    first[0] = 'z';  // a copy, not the caller's buffer
    EXPECT_EQ(block.GetHeader()->lpData[0], 'a');
    EXPECT_EQ(block.GetHeader()->dwBufferLength, 100u);
    std::vector<char> second(10, 'b');
    ASSERT_EQ(block.SetData(nullptr, second.data(), 10), 1);
    EXPECT_EQ(block.GetLength(), 10u);
    EXPECT_EQ(block.GetHeader()->dwBufferLength, 10u);
    EXPECT_EQ(block.SetData(nullptr, nullptr, 5), 0);  // bytes promised, none given
}

}  // namespace

namespace {

TEST(CAudioBlock, ResizeGrowsPast64ByteStepsAndReusesALargerBuffer) {
    CAudioBlock block(nullptr);
    ASSERT_EQ(block.Resize(100), 1);
    // Capacity is the next multiple of 64 above the length, even when the length is itself a
    // multiple: 100 gives 128, and both 128 and 129 give 192.
    EXPECT_EQ(block.GetCapacity(), 128u);
    char* first = block.GetData();
    ASSERT_EQ(block.Resize(64), 1);
    // The same pointer shows that shrinking keeps the buffer; the length alone changes.
    EXPECT_EQ(block.GetData(), first);
    EXPECT_EQ(block.GetLength(), 64u);
    // Dirties the header, so that the zeros checked below must come from the next Resize.
    block.GetHeader()->dwFlags = 7;
    block.GetHeader()->dwBytesRecorded = 9;
    ASSERT_EQ(block.Resize(129), 1);
    EXPECT_EQ(block.GetCapacity(), 192u);
    CAudioBlock exact(nullptr);
    ASSERT_EQ(exact.Resize(128), 1);
    EXPECT_EQ(exact.GetCapacity(), 192u);
    const platform::WAVEHDR& header = *block.GetHeader();
    EXPECT_EQ(header.lpData, block.GetData());
    EXPECT_EQ(header.dwBufferLength, 129u);
    EXPECT_EQ(header.dwFlags, 0u);
    EXPECT_EQ(header.dwBytesRecorded, 0u);
    block.Free();
    EXPECT_EQ(block.GetData(), nullptr);
    EXPECT_EQ(block.GetCapacity(), 0u);
    EXPECT_EQ(block.GetLength(), 0u);
}

TEST(CAudioBlock, PeakLevelsAndAmplifyClamping) {
    auto sixteen = Bits(16);
    // The level is the peak divided by 327 in whole numbers, so 326 gives 0 and 327 gives 1. The
    // magnitude of -32768 does not fit 16 bits, yet it must still count as full level.
    for (auto [peak, level] : {std::pair{-32768, 100}, {326, 0}, {327, 1}}) {
        CAudioBlock block(nullptr);
        auto bytes = Samples16({5, peak});
        ASSERT_EQ(block.SetData(&sixteen, bytes.data(), static_cast<std::uint32_t>(bytes.size())), 1);
        EXPECT_EQ(block.m_nLevel, level) << peak;
    }
    CAudioBlock block(nullptr);
    auto bytes = Samples16({12000, -11000, 100, -2});
    block.SetData(nullptr, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    block.Amplify(3);
    const auto* data = reinterpret_cast<const std::uint8_t*>(block.GetData());
    // Amplify treats the bytes as 16-bit samples though no format was given, and limits at 32000
    // rather than at the type's end: 12000 x 3 would be 36000 and -11000 x 3 would be -33000.
    EXPECT_EQ(std::vector<std::uint8_t>(data, data + 8), Samples16({32000, -32000, 300, -6}));
}

TEST(MuLaw, ReferenceCodesAndRoundTrips) {
    EXPECT_EQ(LinearToMuLaw(0), 0xFF);
    EXPECT_EQ(LinearToMuLaw(-1), 0x7F);
    EXPECT_EQ(LinearToMuLaw(32767), 0x80);
    // The most negative input gives 0x02, not 0x00: the encoder does not produce the all-zero
    // code.
    EXPECT_EQ(LinearToMuLaw(-32768), 0x02);
    EXPECT_EQ(MuLawToLinear(0xFF), 0);
    EXPECT_EQ(MuLawToLinear(0x80), 32124);
    EXPECT_EQ(MuLawToLinear(0x00), -32124);
    EXPECT_EQ(MuLawToLinear(0x02), -30076);
    EXPECT_EQ(MuLawToLinear(0x1FF), 0);  // only the low 8 bits count
    for (int code = 0; code < 256; ++code) {
        // Two codes do not come back as themselves. 0x7F is the negative zero, which decodes to 0
        // and encodes as 0xFF; 0x00 decodes to -32124, which encodes as 0x02.
        const int expected = code == 0x7F ? 0xFF : code == 0x00 ? 0x02 : code;
        EXPECT_EQ(LinearToMuLaw(MuLawToLinear(code)), expected) << code;
    }
}

}  // namespace
