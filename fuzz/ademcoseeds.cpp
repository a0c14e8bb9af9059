// The VISTA panels' lines for the Ademco target: pieces led by their length byte.
#include <string>

#include "drivers/ademcodrv/sim/vistasimulator.h"
#include "fuzz/seeds.h"

// Writes four starting inputs for one target, going from well-formed packets to broken text.
// Packet and Printed are static and need no simulator, while Event is called on two of them built
// with opposite flags. LengthLedPieces then joins the strings of each input into one seed.
void WriteAdemcoSeeds(const std::filesystem::path& root) {
    using qmtest::VistaSimulator;
    const VistaSimulator vista(false), fbp(true);
    // Five digits and 91 zeros make 96 characters, the same payload size as the two other zone
    // packets below (5 + 91 and 4 + 92).
    const std::string zones = "11122" + std::string(91, '0');
    WriteSeed(root, "ademcodrv_lines", "reports",
              LengthLedPieces({VistaSimulator::Packet('Z', 'P', zones), VistaSimulator::Packet('A', 'S', "DAHNNNNN"),
                               VistaSimulator::Packet('Z', 'S', "19A6F" + std::string(91, '0')),
                               VistaSimulator::Packet('Z', 'S', "0001" + std::string(92, '0'))}));
    WriteSeed(root, "ademcodrv_lines", "events",
              LengthLedPieces({vista.Event(0x2B, 5, 1), vista.Event(0x06, 7, 1), vista.Event(0x0F, 1, 1), vista.Event(0x16, 2, 1),
                               fbp.Event(0xB7, 7, 2), fbp.Event(0xF5, 40, 1), fbp.Event(0x29, 1, 1), fbp.Event(0x05, 50, 1)}));
    // The last line is cut to 45 characters and closed again, so it ends properly but is short.
    WriteSeed(root, "ademcodrv_lines", "printer",
              LengthLedPieces({VistaSimulator::Printed(" BURGLARY ", 2, 17, 'S', "Garage Door"),
                               VistaSimulator::Printed(" ARMED-STAY ", 1, 1, 'U', ""), VistaSimulator::Printed(" FAULT ", 0, 9, 'S', "Shed"),
                               VistaSimulator::Printed(" RESTORE ", 1, 2, 'S', "Back Door").substr(0, 45) + "\r\n"}));
    // The first two pieces join into 08as0064: the characters before 64 sum to 0x19C, and adding
    // 0x64 gives 0x200, zero in the low byte. For 08AS0075 the low byte is 0xD1. The four runs of
    // x make 1020 bytes without a line end, each as long as one length byte can state.
    WriteSeed(root, "ademcodrv_lines", "cut",
              LengthLedPieces({"08as00", "64\r\n06003A\r\n08AS0075\r\n", std::string(255, 'x'), std::string(255, 'x'),
                               std::string(255, 'x'), std::string(255, 'x'), "08ZS00\r\n"}));
}
