// The frames the controller sends: byte for byte with the escape rule and the checksum, the
// packet's little-endian fields and its encoded length, the long-frame report, the send.
#include <gtest/gtest.h>

#include "drivers/pk7drv/pk7packet.h"
#include "drivers/pk7drv/tests/pk7linkfixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using pk7test::Bytes;

CPK7Packet Packet(std::uint8_t stream, std::uint8_t sequence, const Bytes& payload) {
    CPK7Packet packet(stream, sequence);
    packet.PutBytes(payload.data(), static_cast<int>(payload.size()));
    return packet;
}

TEST(PK7Packet, FramesEscapeEveryByteAfterTheStartAndSumTheUnescapedBytes) {
    struct Case {
        const char* what;
        CPK7Packet packet;
        Bytes frame;
        int encoded;
    };
    const Case cases[] = {
        {"payload escapes", Packet(0, 1, {0x01, 0x24, 0x7E, 0x1B, 0x00}),
         {0x24, 0x00, 0x01, 0x05, 0x00, 0x01, 0x1B, 0x30, 0x1B, 0x31, 0x1B, 0x1B, 0x00, 0x3C}, 8},
        {"header escapes", Packet(0x1B, 0x24, Bytes(0x7E, 0)), {}, 0x7E},
        {"escaped checksum", Packet(0, 1, {0xDA}), {0x24, 0x00, 0x01, 0x01, 0x00, 0xDA, 0x1B, 0x30}, 1},
        {"acknowledgement", CPK7Packet(0x85, 0xFF), {0x24, 0x85, 0xFF, 0x00, 0x00, 0x7C}, 0},
    };
    for (const Case& c : cases) {
        Bytes frame = c.frame;
        if (frame.empty()) {
            frame = {0x24, 0x1B, 0x1B, 0x1B, 0x30, 0x1B, 0x31, 0x00};
            frame.insert(frame.end(), 0x7E, 0x00);
            frame.push_back(0x43);
        }
        EXPECT_EQ(c.packet.Frame(), frame) << c.what;
        EXPECT_EQ(c.packet.EncodedLength(), c.encoded) << c.what;
    }
}

TEST(PK7Packet, FieldsGoLowByteFirstAndPaddingFillsWithZeros) {
    CPK7Packet packet(3, 0);
    packet.PutShort(0x1234);
    packet.PutLong(0x11223344);
    packet.PutColor24(0xAABBCCDD);
    packet.PutColor32(0xAABBCCDD);
    packet.PadTo(16);
    EXPECT_EQ(Bytes(packet.Payload(), packet.Payload() + packet.Length()),
              (Bytes{0x34, 0x12, 0x44, 0x33, 0x22, 0x11, 0xDD, 0xCC, 0xBB, 0xDD, 0xCC, 0xBB, 0xAA, 0, 0, 0}));
    // The packet never takes more than it holds.
    packet.PadTo(CPK7Packet::kCapacity + 10);
    packet.PutByte(1);
    EXPECT_EQ(packet.Length(), CPK7Packet::kCapacity);
    packet.Init(4, 9);
    EXPECT_EQ(packet.Length(), 0);
    EXPECT_EQ(packet.EncodedLength(), 0);
    EXPECT_EQ(packet.Sequence(), 9);
}

TEST(PK7Packet, FramesOf1600BytesAreReported) {
    CCallLog::Enable(true);
    CCallLog::Clear();
    CPK7Packet packet(0, 1);
    packet.PadTo(1593);
    EXPECT_EQ(packet.Frame().size(), 1599u);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
    packet.PutByte(0);
    EXPECT_EQ(packet.Frame().size(), 1600u);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(pk7serv, 191)"));
    CCallLog::Enable(false);
}

class PK7PacketSend : public pk7test::LinkFixture {};

// A long frame is reported and goes all the same; every send counts on the link.
TEST_F(PK7PacketSend, TheFrameGoesInOneDatagramAndCountsOnTheLink) {
    CPK7Packet packet(7, 1);
    packet.PadTo(CPK7Packet::kCapacity);
    ASSERT_TRUE(SendPacket(packet, remote.Address()));
    ASSERT_TRUE(SendAck(7, 2, remote.Address()));
    remote.Take(2);
    ASSERT_EQ(remote.frames.size(), 2u);
    EXPECT_EQ(remote.frames[0], (pk7test::Sim::Frame{7, 1, Bytes(CPK7Packet::kCapacity, 0)}));
    EXPECT_EQ(remote.frames[1], (pk7test::Sim::Frame{7, 2, {}}));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(pk7serv, 191)"));
    EXPECT_EQ(link.GetStatistics().nSends, 2);
    EXPECT_EQ(link.GetStatistics().nBytesSent, 1608 + 6);
}

}  // namespace
