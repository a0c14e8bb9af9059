// The packet both ways: built with its length and checksum, and checked when it arrives.
#include <gtest/gtest.h>

#include <string>

#include "drivers/elkdrv/elkm1command.h"

namespace {

TEST(ELKM1Command, BuildsThePacketWithItsLengthAndChecksum) {
    const struct {
        const char* code;
        const char* data;
        const char* packet;
    } cases[] = {
        {"as", "", "06as0066\r\n"},
        {"cn", "0010000000", "10cn0010000000008D\r\n"},
        {"cf", "00100", "0Bcf001000074\r\n"},
    };
    for (const auto& c : cases) {
        CELKM1Command command(c.code);
        command.SetData(c.data);
        EXPECT_EQ(command.Packet(), c.packet) << c.code;
        EXPECT_EQ(command.Valid(), 1);
    }
}

TEST(ELKM1Command, AReceivedPacketIsValidOnlyWithItsLengthAndChecksum) {
    const struct {
        std::string text;
        bool valid;
        const char* code;
        const char* data;
    } cases[] = {
        {"0AZC001900C8", true, "ZC", "0019"},
        {"0AZC001800C8", false, "", ""},   // the data changed under the checksum
        {"06as0066", true, "as", ""},
        {"05as0066", false, "", ""},       // a length of 5 or less
        {"00", false, "", ""},
        {"0BZC001900C8", false, "", ""},   // longer than the text
        {"0AZC001900C8XX", true, "ZC", "0019"},  // characters after the checksum are not read
        {"G0ZC001900C8", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        CELKM1Command packet(c.text.data(), static_cast<int>(c.text.size()));
        EXPECT_EQ(packet.Valid() != 0, c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(packet.Code(), c.code) << c.text;
        EXPECT_EQ(packet.Data(), c.data) << c.text;
    }
}

TEST(ELKM1Command, OnlyTheArmingAndBypassCommandsCarryACode) {
    for (const char* code : {"a0", "a1", "a6", "zb"}) EXPECT_TRUE(CELKM1Command(code).CarriesCode()) << code;
    for (const char* code : {"a7", "as", "zs", "cn", "sd", "ld"}) EXPECT_FALSE(CELKM1Command(code).CarriesCode()) << code;
}

}  // namespace
