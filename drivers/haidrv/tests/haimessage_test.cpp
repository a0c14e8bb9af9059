// The frames the link sends: length byte, CRC-16/ARC and the acknowledge.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drivers/haidrv/haimessage.h"
#include "varkel/runtime/calllog.h"

namespace {

// Builds frames with CHAIMessage and compares them byte by byte with the layout on the line: 0x5A,
// length, type, data, then the CRC with its low byte first. The 0x5A is counted in neither the
// length nor the CRC.
std::vector<std::uint8_t> Sent(const CHAIMessage& message) { return {message.Bytes(), message.Bytes() + message.Size()}; }

TEST(HAICrc16, IsTheArcForm) {
    const std::string check = "123456789";
    EXPECT_EQ(HAICrc16(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xBB3D);
    EXPECT_EQ(HAICrc16(nullptr, 0), 0);
}

TEST(HAIMessage, CountsTypeAndDataInTheLengthAndSumsFromTheLengthOn) {
    CHAIMessage login(32);
    for (std::uint8_t digit : {7, 0, 6, 2}) login.Append(digit);
    login.AppendCRC();
    const std::vector<std::uint8_t> frame = Sent(login);
    // Nine bytes are 0x5A, length, type, four digits and two for the CRC. The length 5 is the type
    // and four digits, and the CRC covers those and the length byte, 6 in all.
    ASSERT_EQ(frame.size(), 9u);
    EXPECT_EQ(frame[0], 0x5A);
    EXPECT_EQ(frame[1], 5);
    EXPECT_EQ(frame[2], 32);
    const std::uint16_t crc = HAICrc16(frame.data() + 1, 6);
    EXPECT_EQ(frame[7], crc & 0xFF);
    EXPECT_EQ(frame[8], crc >> 8);
    EXPECT_EQ(login.expectsReply, 1);
    EXPECT_EQ(login.priority, 0);
}

// For type 5 the constructor adds the CRC itself, so no AppendCRC follows here as it does for the
// login.
TEST(HAIMessage, AcknowledgeIsCompleteAndWantsNoReply) {
    CHAIMessage ack(5);
    const std::uint16_t crc = HAICrc16(std::vector<std::uint8_t>{1, 5}.data(), 2);
    EXPECT_EQ(Sent(ack), (std::vector<std::uint8_t>{0x5A, 1, 5, static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8)}));
    EXPECT_EQ(ack.expectsReply, 0);
}

TEST(HAIMessage, ReportsAndDropsBytesPastItsCapacity) {
    CCallLog::Enable(true);
    CCallLog::Clear();
    CHAIMessage full(11);
    for (int i = 0; i < 300; ++i) full.Append(static_cast<std::uint8_t>(i));
    EXPECT_EQ(full.Count(), CHAIMessage::kCapacity);
    EXPECT_EQ(full.Bytes()[1], CHAIMessage::kCapacity - 2);
    // Three bytes (0x5A, length, type) are in place before the first Append, so kCapacity - 3 of
    // the 300 fit and each one after that logs an assertion.
    EXPECT_EQ(CCallLog::Count("AssertWrap(.\\haii.cpp, 123)"), 300 - (CHAIMessage::kCapacity - 3));
    full.AppendCRC();
    const std::uint16_t crc = HAICrc16(full.Bytes() + 1, CHAIMessage::kCapacity - 1);
    // The CRC goes in even when the message is full, in the two bytes after kCapacity, so the
    // buffer must be at least kCapacity + 2 long.
    EXPECT_EQ(full.Bytes()[CHAIMessage::kCapacity], crc & 0xFF);
    EXPECT_EQ(full.Bytes()[CHAIMessage::kCapacity + 1], crc >> 8);
    CCallLog::Enable(false);
}

}  // namespace
