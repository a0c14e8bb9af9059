// The ELK M1 panel's reports for the ELK target: pieces led by their length byte.
#include <string>

#include "fuzz/elkpacket.h"
#include "fuzz/seeds.h"

// Writes four elkdrv_packets seeds, each a list of pieces joined by LengthLedPieces. ELKPacket
// works out length and checksum for the first three, while the last is spelled by hand to hold
// broken framing.
void WriteELKSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "elkdrv_packets", "status",
              LengthLedPieces({ELKPacket("AS", "100000004000000000000000"), ELKPacket("ZC", "0019") + ELKPacket("ZC", "002E"),
                               ELKPacket("ZS", std::string(3, 'A') + std::string(205, '2')), ELKPacket("CS", "1" + std::string(207, '0'))}));
    WriteSeed(root, "elkdrv_packets", "names",
              LengthLedPieces({ELKPacket("SD", "00001Front Door      "), ELKPacket("SD", "01003Upstairs        "),
                               ELKPacket("ZD", "1357R" + std::string(203, '0')), ELKPacket("ZP", "22221" + std::string(203, '0'))}));
    WriteSeed(root, "elkdrv_packets", "log",
              LengthLedPieces({ELKPacket("LD", "11380001000000000000000"), ELKPacket("LD", "1367000100000000000000"),
                               ELKPacket("LW", std::string(48, '0') + "085000090" + std::string(39, '0'))}));
    // The first packet is split before its checksum C8; the next repeats C8 although its own sum
    // gives C9. The 255-byte pieces are the longest one length byte can describe.
    WriteSeed(root, "elkdrv_packets", "cut",
              LengthLedPieces({"\r\n\r\n0AZC0019", "00C8\r\n0AZC001800C8\r\n", std::string(255, 'x'), std::string(255, 'x'), "05as0066\r\n"}));
}
