// The set-up packets as the controller builds them and reads the cameras' answers, with the bytes
// a camera may send that are not a whole answer.
#include <gtest/gtest.h>

#include "drivers/panacamdrv/setuppacket.h"

namespace {

using namespace panasetup;

std::optional<CPacket> Answer(const std::vector<std::uint8_t>& payload, MAC mac = {1, 2, 3, 4, 5, 6}) {
    Header header;
    header.command = kSearch;
    header.camera = mac;
    const std::vector<std::uint8_t> bytes = Build(header, payload);
    return CPacket::Read(bytes.data(), static_cast<int>(bytes.size()));
}

TEST(PanaSetUpPacket, ASearchAsksForTwentySevenTagsIn106Bytes) {
    Header header;
    header.controller = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    header.controllerAddress = 0x0401A8C0;  // 192.168.1.4 as a SocketAddress holds it
    const std::vector<std::uint8_t> bytes = Build(header, SearchPayload());
    ASSERT_EQ(bytes.size(), 106u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 6), (std::vector<std::uint8_t>{0, 1, 0, 54, 0, 13}));
    EXPECT_EQ(bytes[12], 0xAA);
    // The controller's address goes last octet first.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 18, bytes.begin() + 22), (std::vector<std::uint8_t>{4, 1, 168, 192}));
    EXPECT_EQ(bytes[24], 0x20);
    EXPECT_EQ(bytes[33], 0x00);
    EXPECT_EQ(bytes[48], 0xFF);
    EXPECT_EQ(bytes[49], 0xF0);
    EXPECT_EQ(bytes[102], 0xFF);
    EXPECT_EQ(bytes[103], 0xFF);
    unsigned sum = 1;
    for (int i = 0; i < 104; ++i) sum += bytes[i];
    EXPECT_EQ((bytes[104] << 8) | bytes[105], static_cast<int>(sum & 0xFFFF));
    EXPECT_TRUE(CPacket::Read(bytes.data(), 106));
}

TEST(PanaSetUpPacket, ValuesAreFoundByTagAndSize) {
    std::vector<std::uint8_t> payload;
    AddEntry(payload, kAddress, {192, 168, 1, 20});
    AddEntry(payload, kHttpPort, {0, 80});
    AddEntry(payload, kModel, {'B', 'L', 0, 'x'});
    AddEntry(payload, kHttpPort, {0, 81});
    const auto packet = Answer(payload);
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->Command(), kSearch);
    EXPECT_EQ(packet->Camera(), (MAC{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(packet->Value(kAddress, 4), (std::vector<std::uint8_t>{192, 168, 1, 20}));
    // The first entry of a tag counts: another size there is no value.
    EXPECT_EQ(packet->Value(kHttpPort, 2), (std::vector<std::uint8_t>{0, 80}));
    EXPECT_FALSE(packet->Value(kHttpPort, 4));
    EXPECT_FALSE(packet->Value(kSerial, 1));
    EXPECT_EQ(packet->Text(kModel), "BL");
}

TEST(PanaSetUpPacket, BrokenAnswersGiveNothing) {
    std::vector<std::uint8_t> good;
    AddEntry(good, kAddress, {10, 0, 0, 9});
    Header header;
    std::vector<std::uint8_t> bytes = Build(header, good);
    // Short, a wrong checksum, too long.
    EXPECT_FALSE(CPacket::Read(bytes.data(), 51));
    EXPECT_FALSE(CPacket::Read(nullptr, 0));
    bytes.back() ^= 1;
    EXPECT_FALSE(CPacket::Read(bytes.data(), static_cast<int>(bytes.size())));
    std::vector<std::uint8_t> huge(kMaxDatagram + 1, 0);
    EXPECT_FALSE(CPacket::Read(huge.data(), static_cast<int>(huge.size())));
    // An entry whose length runs past the payload hides what follows it.
    std::vector<std::uint8_t> running = {0, 99, 0, 40, 1, 2};
    const auto past = Answer(running);
    ASSERT_TRUE(past);
    EXPECT_FALSE(past->Value(kAddress, 4));
    EXPECT_FALSE(past->Text(99));
    std::vector<std::uint8_t> headOnly = good;
    headOnly.insert(headOnly.end(), {0, 32});
    EXPECT_FALSE(Answer(headOnly)->Value(kModel, 1));
    // A text of 256 bytes or more is none.
    std::vector<std::uint8_t> longText;
    AddEntry(longText, kModel, std::vector<std::uint8_t>(256, 'M'));
    EXPECT_FALSE(Answer(longText)->Text(kModel));
    std::vector<std::uint8_t> text255;
    AddEntry(text255, kModel, std::vector<std::uint8_t>(255, 'M'));
    EXPECT_EQ(Answer(text255)->Text(kModel)->size(), 255u);
}

}  // namespace
