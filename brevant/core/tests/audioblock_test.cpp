#include "brevant/core/audioblock.h"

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
