// A streaming player's packet queue: packets in order, their play times and bytes summed.
#include <gtest/gtest.h>

#include "varkel/audio/mp3buffer.h"

namespace {

TEST(MP3BufferTest, PacketsComeOutInOrderAndTheQueueSumsTheirPlayTimesAndBytes) {
    CMP3Buffer buffer;
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.GetFirstPacket(), nullptr);
    EXPECT_EQ(buffer.GetNextPacket(), nullptr);
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
    buffer.AddNewPacket(new CMP3Packet(CMP3FrameInfo{26.125}, 5, bytes));
    buffer.AddNewPacket(new CMP3Packet(CMP3FrameInfo{13.0}, 2, bytes + 3));
    buffer.AddNewPacket(nullptr);
    EXPECT_EQ(buffer.Count(), 2);
    EXPECT_DOUBLE_EQ(buffer.TimeInBuffer(), 39.125);
    EXPECT_EQ(buffer.BytesInBuffer(), 7);

    CMP3Packet* first = buffer.GetFirstPacket();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Size(), 5);
    EXPECT_EQ(first->Data()[4], 5);
    CMP3Packet* second = buffer.GetNextPacket();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Data()[0], 4);
    EXPECT_DOUBLE_EQ(buffer.TimeInBuffer(), 13.0);
    buffer.ClearAll();
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.BytesInBuffer(), 0);
}

TEST(MP3BufferTest, APacketWithoutBytesIsEmpty) {
    CMP3Packet packet(CMP3FrameInfo{}, 10, nullptr);
    EXPECT_EQ(packet.Size(), 0);
}

}  // namespace
