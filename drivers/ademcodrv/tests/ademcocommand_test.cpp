// The packets as they go on the wire, what a received line is taken for, and the printer's
// columns.
#include <gtest/gtest.h>

#include <cstdio>

#include "drivers/ademcodrv/ademcocommand.h"
#include "drivers/ademcodrv/ademcoprinterline.h"
#include "drivers/ademcodrv/sim/vistasimulator.h"

namespace {

using Line = CAdemcoCommand::Line;
using qmtest::VistaSimulator;

TEST(AdemcoCommand, TheStatusRequestsCarryTheirChecksums) {
    EXPECT_EQ(CAdemcoCommand('a', 's', "", true).Packet(), "08as0064\r\n");
    EXPECT_EQ(CAdemcoCommand('z', 's', "", true).Packet(), "08zs004B\r\n");
    EXPECT_EQ(CAdemcoCommand('z', 'p', "", true).Packet(), "08zp004E\r\n");
    // The data counts in the length; a zero byte would cut the packet and is left out.
    EXPECT_EQ(CAdemcoCommand('a', 'a', std::string("01\0" "1234", 7)).Packet(), VistaSimulator::Packet('a', 'a', "011234"));
    EXPECT_TRUE(CAdemcoCommand('a', 'd', "011234").CarriesCode());
    EXPECT_FALSE(CAdemcoCommand('z', 's').CarriesCode());
    // At most 256 bytes with CR LF.
    EXPECT_EQ(CAdemcoCommand('a', 'a', std::string(400, '1')).Packet().size(), 256u);
}

// The text with its two checksum digits.
std::string Checked(const std::string& text) {
    unsigned sum = 0;
    for (char c : text) sum += static_cast<unsigned char>(c);
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", (256 - sum % 256) % 256);
    return text + hex;
}

TEST(AdemcoCommand, ALineIsAPacketOnlyWhenItsChecksumHoldsAndItHoldsTheFields) {
    const struct {
        std::string line;
        Line kind;
    } cases[] = {
        {"", Line::kEmpty},          {"08as0064", Line::kPacket},  {"08as0065", Line::kPrinter},  // one off
        {"08as00zz", Line::kPrinter}, {"P", Line::kPrinter},        {Checked("0600"), Line::kShort},
        {Checked(""), Line::kShort},
    };
    for (const auto& c : cases) EXPECT_EQ(CAdemcoCommand::Classify(c.line.data(), static_cast<int>(c.line.size())), c.kind) << c.line;
    // Exactly 8 characters: a packet without data; the length field is not looked at.
    const std::string eight = Checked("08AS00");
    const CAdemcoCommand bare(eight.data(), 8);
    EXPECT_EQ(CAdemcoCommand::Classify(eight.data(), 8), Line::kPacket);
    EXPECT_EQ(bare.Type(), 'A');
    EXPECT_EQ(bare.Subtype(), 'S');
    EXPECT_EQ(bare.DataLength(), 0);
    const std::string status = VistaSimulator::Packet('A', 'S', "DAHNNNNN");
    const CAdemcoCommand report(status.data(), static_cast<int>(status.size()) - 2);
    EXPECT_EQ(report.Data(), "DAHNNNNN");
}

TEST(AdemcoPrinterLine, ReadsTheColumnsAndTellsTheMalformedForms) {
    using P = CAdemcoPrinterLine;
    const std::string burglary = VistaSimulator::Printed(" BURGLARY ", 2, 17, 'S', "Garage Door");
    const P zone = P::Parse(burglary.substr(0, burglary.size() - 2));
    EXPECT_EQ(zone.form, P::kZone);
    EXPECT_EQ(zone.keyword, P::kBurglary);
    EXPECT_EQ(zone.partition, 2);
    EXPECT_EQ(zone.zone, 17);
    EXPECT_EQ(zone.name, "Garage Door");
    EXPECT_TRUE(zone.ZoneFaulted());

    std::string user = VistaSimulator::Printed(" ARMED-STAY ", 1, 3, 'U', "");
    user.resize(user.size() - 2);
    EXPECT_EQ(P::Parse(user).keyword, P::kArmedStay);
    EXPECT_EQ(P::Parse(user).form, P::kPartitionOnly);
    std::string notS = burglary.substr(0, burglary.size() - 2);
    notS[44] = 'U';
    EXPECT_EQ(P::Parse(notS).form, P::kBadZone);
    EXPECT_EQ(P::Parse(burglary.substr(0, 44)).form, P::kBadZone);   // S would be at 44
    EXPECT_EQ(P::Parse(burglary.substr(0, 43)).form, P::kPartitionOnly);
    EXPECT_EQ(P::Parse(burglary.substr(0, 50)).form, P::kPartitionOnly);  // no name
    EXPECT_EQ(P::Parse(burglary.substr(0, 36)).form, P::kInvalid);   // the blank at 36 is missing
    EXPECT_EQ(P::Parse("X" + burglary.substr(1)).form, P::kInvalid);
    std::string letters = burglary;
    letters[34] = 'x';
    EXPECT_EQ(P::Parse(letters).form, P::kBadZone);
    // The first keyword of the list wins; one past the first 33 characters is not seen.
    std::string late(60, ' ');
    late.replace(0, 2, "P1");
    late.replace(25, 10, " CANCEL ");
    EXPECT_EQ(P::Parse(late).keyword, P::kCancel);
    std::string beyond(60, ' ');
    beyond.replace(0, 2, "P1");
    beyond.replace(36, 8, " CANCEL ");
    EXPECT_EQ(P::Parse(beyond).keyword, P::kNone);
}

}  // namespace
