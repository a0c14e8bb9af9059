// The two-line display's packet and the centring of its texts.
#include <gtest/gtest.h>

#include <string>

#include "drivers/logitechdrv/displaypacket.h"

namespace {

std::string LineOf(const std::array<std::uint8_t, DisplayPacket::kLength>& packet, int at) {
    std::string line;
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(packet[static_cast<std::size_t>(at + 2 * i)], 0x03) << at + 2 * i;
        line += static_cast<char>(packet[static_cast<std::size_t>(at + 2 * i + 1)]);
    }
    return line;
}

TEST(DisplayPacketTest, HoldsTheHeaderTheControllerSetUpTheBrightnessAndFortyPairsALine) {
    const std::string longLine(45, 'x');
    const auto packet = DisplayPacket::Build(CDisplayItem(CQMString(longLine.c_str()), CQMString("abc"), 2));
    EXPECT_EQ(packet[0], 'l');
    for (int i = 1; i < 18; ++i) EXPECT_EQ(packet[static_cast<std::size_t>(i)], ' ') << i;
    const std::uint8_t setup[] = {2, 0x33, 2, 0, 2, 0x30, 3, 2, 2, 6, 2, 2, 2, 0x0C};
    for (std::size_t i = 0; i < sizeof setup; ++i) EXPECT_EQ(packet[18 + i], setup[i]) << i;
    EXPECT_EQ(LineOf(packet, 32), std::string(40, 'x'));
    EXPECT_EQ(packet[112], 0x02);
    EXPECT_EQ(packet[113], 0xC0);
    EXPECT_EQ(LineOf(packet, 114), "abc" + std::string(37, ' '));
}

TEST(DisplayPacketTest, CentresTextsShorterThanTheLine) {
    EXPECT_EQ(DisplayPacket::Centre("Ready"), std::string(18, ' ') + "Ready");
    EXPECT_EQ(DisplayPacket::Centre(std::string(39, 'a')), " " + std::string(39, 'a'));
    EXPECT_EQ(DisplayPacket::Centre(std::string(40, 'a')), std::string(40, 'a'));
    EXPECT_EQ(DisplayPacket::Centre(""), std::string(20, ' '));
}

}  // namespace
