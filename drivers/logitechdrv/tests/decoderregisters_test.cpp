// The decoder's register writes as command texts, their two encodings and the sequences built of
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/logitechdrv/decoderregisters.h"
#include "varkel/runtime/calllog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace R = DecoderRegisters;

class DecoderRegistersTest : public testing::Test {
protected:
    DecoderRegistersTest() {
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    ~DecoderRegistersTest() override { CCallLog::Enable(false); }

    static Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }
    static std::string Write(int index, const std::string& value) {
        std::string text;
        EXPECT_TRUE(R::AppendWrite(text, index, value)) << index;
        return text;
    }
};

TEST_F(DecoderRegistersTest, EachFormOfWriteFillsItsTextInTheRegistersOrder) {
    struct Row {
        int index;
        const char* value;
        const char* text;
    };
    const Row rows[] = {
        {2, "00002", "s 3a 68 9e 62 00 00 p"},
        {5, "12345", "s 3a 68 96 f5 12 34 p"},
        {12, "5d9e9", "s 3a 68 a0 00 00 01 03 2d d9 e9 00 05 p"},
        {15, "40A57", "s 3a 68 b0 00 00 01 07 f8 0A 57 00 04 p"},
        {22, "", "s 3a 68 0f cd p"},
        {23, "", "s 3a 68 04 75 p"},
        {24, "80000", "s > 68 e0 00 00 01 03 54 00 08 00 p00 "},
        {26, "1A2B", "s > 6c 00 10 1A p2B"},
    };
    for (const Row& row : rows) EXPECT_EQ(Write(row.index, row.value), row.text) << row.index;
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST_F(DecoderRegistersTest, AValueOfTheWrongLengthOrAnUnknownRegisterIsReportedAndAppendsNothing) {
    struct Row {
        int index;
        const char* value;
        int line;
    };
    for (const Row& row : {Row{0, "0000", 1663}, Row{9, "000000", 1679}, Row{18, "", 1693}, Row{22, "1", 1701},
                           Row{25, "8000", 1709}, Row{26, "80000", 1715}, Row{27, "00000", 1721}, Row{-1, "", 1721}}) {
        CCallLog::Clear();
        std::string text = "kept";
        EXPECT_FALSE(R::AppendWrite(text, row.index, row.value)) << row.index;
        EXPECT_EQ(text, "kept");
        EXPECT_TRUE(CCallLog::Contains("AssertWrap(slimp3, " + std::to_string(row.line) + ")")) << row.index;
    }
}

TEST_F(DecoderRegistersTest, EncoderAKeepsTheHeaderAndEncoderBTakesThreeCharacterTokens) {
    const std::string header = R::PacketHeader();
    ASSERT_EQ(header, "2                 ");
    Bytes expected = Of(header);
    for (int byte : {int{'s'}, int{'w'}, 0x3a, int{'p'}, int{'s'}, int{'w'}, 0x00, int{'1'}, int{'p'}}) expected.push_back(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(R::EncodeA(header + "s 3a ps zz 1 p"), expected);
    // Three characters and other lengths: encoder A reports them, encoder B turns "pNN" into a
    // stop and a byte and copies the rest.
    EXPECT_EQ(R::EncodeA(header + "s p45 w"), Of(header + "sw"));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(slimp3, 1765)"));
    CCallLog::Clear();
    EXPECT_EQ(R::EncodeB("s p45 abcd > Ff"), (Bytes{'s', 'p', 0x45, 'a', 'b', 'c', 'd', '>', 'w', 0xFF}));
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST_F(DecoderRegistersTest, TheInitialisationBeginsWithTheControlRegisterAndRunsTheWritesTogether) {
    const Bytes init = R::InitialisationSequence();
    const std::string header = R::PacketHeader();
    const Bytes start = Of(header + "sw\x3aw\x68w\x9ew\x62w");
    ASSERT_GT(init.size(), start.size() + 5);
    EXPECT_EQ(Bytes(init.begin(), init.begin() + static_cast<long>(start.size())), start);
    const Bytes next(init.begin() + static_cast<long>(start.size()), init.begin() + static_cast<long>(start.size()) + 6);
    EXPECT_EQ(next, (Bytes{0x00, 'w', 0x00, 'p', 's', 'w'}));
    EXPECT_EQ(init.back(), 'p');
}

TEST_F(DecoderRegistersTest, TheVolumeValueIsTheLevelsShareOf524288Truncated) {
    struct Row {
        int level;
        int mute;
        const char* value;
    };
    for (const Row& row : {Row{50, 0, "40A57"}, Row{99, 0, "80000"}, Row{100, 0, "80000"}, Row{0, 0, "00000"},
                           Row{1, 0, "014AF"}, Row{80, 1, "00000"}, Row{-4, 0, "00000"}})
        EXPECT_EQ(R::VolumeValue(row.level, row.mute), row.value) << row.level;
    const std::string header = R::PacketHeader();
    std::string text = header;
    R::AppendWrite(text, 15, "40A57");
    R::AppendWrite(text, 18, "40A57");
    EXPECT_EQ(R::VolumeSequence(50, 0), R::EncodeA(text));
}

TEST_F(DecoderRegistersTest, TheAlternativeVolumeTakesTheTenthRootOfTheLevel) {
    // 50: (0.5)^0.1 = 0.933, x = 93, 93 x 29440 / 100 = 27379 = 0x6AF3.
    for (auto [level, value] : {std::pair{50, "6AF3"}, std::pair{99, "71D9"}, std::pair{0, "0000"}}) {
        std::string text;
        R::AppendWrite(text, 24, "80000");
        R::AppendWrite(text, 25, "80000");
        R::AppendWrite(text, 26, value);
        EXPECT_EQ(R::AlternativeVolumeSequence(level, 0), R::EncodeB(text)) << level;
    }
    EXPECT_EQ(R::AlternativeVolumeSequence(70, 1), R::AlternativeVolumeSequence(0, 0));
}

}  // namespace
