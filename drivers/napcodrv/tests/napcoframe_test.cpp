// The frame's scrambling both ways and the scanner's results at the buffer's start.
#include <gtest/gtest.h>

#include "drivers/napcodrv/napcoframe.h"

namespace {

// Holds Encode and ScanNapcoFrame to the same frame layout. Encode is first compared with bytes
// worked out by hand, then its output is scanned back under several keys, and last the scanner
// gets cut, damaged and overlong input. Each scan gives a result and the number of bytes used up
// at the buffer's start.
CNapcoScan Scan(const std::vector<std::uint8_t>& bytes) { return ScanNapcoFrame(bytes.data(), static_cast<int>(bytes.size())); }

TEST(NapcoFrame, ScramblesWithKeysFromKPlus53GrowingByKAndChecksumFromKPlus1) {
    const std::vector<std::uint8_t> zeros = CNapcoFrame{}.Encode();
    // Zero bytes show the keys themselves: 0x86 + 53 is 0xBB, and adding 0x86 modulo 256 gives
    // 0x41, 0xC7 and so on. The plain checksum 0x87 meets the seventh key, 0xDF.
    const std::vector<std::uint8_t> expected{0x86, 0xBB, 0x41, 0xC7, 0x4D, 0xD3, 0x59, 0x87 ^ 0xDF};
    EXPECT_EQ(zeros, expected);

    CNapcoFrame read{57, 0, {0, 8, 0, 0}, {}};
    const std::vector<std::uint8_t> bytes = read.Encode();
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 57 ^ 0xBB);
    EXPECT_EQ(bytes[4], 8 ^ 0x4D);
    EXPECT_EQ(bytes[7], ((0x87 + 57 + 8) & 0xFF) ^ 0xDF);
}

TEST(NapcoFrame, ScansBackWhatItSentWithAnyKey) {
    CNapcoFrame block{4, 3, {0x12, 0x80, 0, 0}, {1, 2, 0xFF}};
    // The edge keys test the wrapping: with 0x00 each byte's key stays 53, and with 0xFF the keys
    // start at 52 and fall by one.
    for (int key : {0x86, 0x00, 0x01, 0xFF}) {
        const CNapcoScan scan = Scan(block.Encode(static_cast<std::uint8_t>(key)));
        ASSERT_EQ(scan.result, CNapcoScan::kFrame) << key;
        EXPECT_EQ(scan.consumed, 11);
        EXPECT_EQ(scan.frame.cmd, 4);
        EXPECT_EQ(scan.frame.n, 3);
        EXPECT_EQ(scan.frame.p, block.p);
        EXPECT_EQ(scan.frame.data, block.data);
    }
}

TEST(NapcoFrame, TellsWaitPartialStatusAndTheOneByteDrops) {
    std::vector<std::uint8_t> full = CNapcoFrame{50, 4, {31, 0xFC, 0, 0}, {1, 2, 3, 4}}.Encode();
    std::vector<std::uint8_t> badSum = full;
    badSum.back() ^= 1;
    // N claims 129 bytes while data is empty. Padding to 200 exceeds the 137 such a frame would
    // need, so the length is refused, not awaited.
    std::vector<std::uint8_t> long129 = CNapcoFrame{4, 129, {}, {}}.Encode();
    long129.resize(200, 0);
    struct Case {
        std::vector<std::uint8_t> bytes;
        CNapcoScan::Result result;
        int consumed;
    };
    // Waiting results use up nothing, so the bytes stay for the next scan; a bad frame gives up
    // one byte, so a frame starting later in the buffer can still be found.
    const Case cases[] = {
        {{}, CNapcoScan::kWait, 0},
        {std::vector<std::uint8_t>(full.begin(), full.begin() + 7), CNapcoScan::kWait, 0},
        {std::vector<std::uint8_t>(full.begin(), full.end() - 1), CNapcoScan::kPartial, 0},
        {{0x01, 0x06, 1, 130, 0, 0}, CNapcoScan::kStatusMessage, 6},
        {{0x01, 0x06, 1, 130, 0}, CNapcoScan::kWait, 0},
        {badSum, CNapcoScan::kBadChecksum, 1},
        {long129, CNapcoScan::kBadLength, 1},
        {full, CNapcoScan::kFrame, 12},
    };
    for (const Case& c : cases) {
        const CNapcoScan scan = Scan(c.bytes);
        EXPECT_EQ(scan.result, c.result) << c.bytes.size();
        EXPECT_EQ(scan.consumed, c.consumed) << c.bytes.size();
    }
    const CNapcoScan status = Scan({0x01, 0x06, 2, 193, 5, 9, 0x86});
    EXPECT_EQ(status.status, (std::array<std::uint8_t, 6>{0x01, 0x06, 2, 193, 5, 9}));
}

}  // namespace
