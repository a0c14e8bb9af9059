// The frames as the link builds them: length and checksum kept with every byte, and the size cap.
#include <gtest/gtest.h>

#include <string>

#include "drivers/boschdrv/boschcommand.h"

namespace {

// Size() counts the code, length and checksum bytes as well as the data, so the text is the whole
// frame.
std::string Hex(const CBoschCommand& frame) {
    std::string text;
    char pair[4];
    for (int i = 0; i < frame.Size(); ++i) {
        std::snprintf(pair, sizeof pair, "%02X", frame.Bytes()[i]);
        text += (i ? " " : "") + std::string(pair);
    }
    return text;
}

// EXPECT and not ASSERT: gtest's fatal assertions cannot be used in a function that returns a
// value.
CBoschCommand Built(std::uint8_t code, std::initializer_list<std::uint8_t> data) {
    CBoschCommand frame(code);
    for (std::uint8_t byte : data) EXPECT_TRUE(frame.Append(byte));
    return frame;
}

// The second case worked through: 75 + 03 + 01 + 09 is 82 in hex, and FF - 82 gives the 7D at its
// end.
TEST(BoschCommand, EachByteKeepsTheLengthAndTheOnesComplementChecksum) {
    const struct {
        CBoschCommand frame;
        const char* bytes;
    } cases[] = {
        {Built(0x75, {}), "75 01 89"},
        {Built(0x75, {1, 9}), "75 03 01 09 7D"},
        {Built(0x76, {17, 5}), "76 03 11 05 70"},
        {Built(0x75, {5, 29, 6, 7, 15, 13, 5, 0}), "75 09 05 1D 06 07 0F 0D 05 00 31"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(c.frame), c.bytes);
    // NData() and Data() leave out the code, length and checksum; an index past the data gives -1.
    EXPECT_EQ(cases[1].frame.NData(), 2);
    EXPECT_EQ(cases[1].frame.Data(1), 9);
    EXPECT_EQ(cases[1].frame.Data(2), -1);
    EXPECT_FALSE(cases[1].frame.CarriesCode());
    EXPECT_TRUE(CBoschCommand(120).CarriesCode());
}

TEST(BoschCommand, AFrameHoldsAtMost128Bytes) {
    CBoschCommand frame(0x78);
    // 125 data bytes with code, length and checksum make 128. The length byte then reads 126, the
    // data plus the checksum, and a refused byte must leave the frame as it was.
    for (int i = 0; i < 125; ++i) ASSERT_TRUE(frame.Append(static_cast<std::uint8_t>(i % 10)));
    EXPECT_EQ(frame.Size(), 128);
    const std::string full = Hex(frame);
    EXPECT_FALSE(frame.Append(1));
    EXPECT_EQ(Hex(frame), full);
    EXPECT_EQ(frame.Bytes()[1], 126);
    EXPECT_EQ(CBoschCommand::Checksum(frame.Bytes(), 127), frame.Bytes()[127]);
}

}  // namespace
