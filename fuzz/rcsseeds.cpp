// The RCS thermostats' status lines for the RCS target: pieces led by their length byte.
#include <string>

#include "fuzz/seeds.h"

void WriteRCSSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "rcsdrv_lines", "tr16", LengthLedPieces({"A=0 O=12 T=71 SP=70 M=H FM=0 SC=1\r", "A=0 O=12 H1A=1 H2A=0 H3A=0 C1A=0 C2A=0 FA=1\r"}));
    WriteSeed(root, "rcsdrv_lines", "tr40",
              LengthLedPieces({"A=0 O=5 OA=45 T=71 SPH=68 SPC=76 M=A FM=1\r", "A=0,O=5,SC=0\rA=0 O=5 SC=1\r", "A=0 O=5 OT=80 T=72 M=I\r"}));
    WriteSeed(root, "rcsdrv_lines", "cut",
              LengthLedPieces({"A=0 O=1", "2 T=7", "0\r\nA=0 T=70\rA=0 O=99 T=1\r", std::string(250, 'x'), "O=5 T=1234567890123456\r"}));
}
