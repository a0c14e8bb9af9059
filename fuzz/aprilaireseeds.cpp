// The Aprilaire thermostats' answers and a peer's lines for the Aprilaire targets: pieces led by
// their length byte.
#include <string>

#include "fuzz/seeds.h"

void WriteAprilaireSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "aprilairedrv_lines", "answers",
              LengthLedPieces({"SN3 T=72F\rSN3 SH=68F\rSN3 SC=74F\r", "SN3 M=DEHUM\rSN3 F=CIRC\rSN3 HVAC=----+----------+--\r", "SN3 BIHUM=45\rSN3 R2S1=68F\r"}));
    WriteSeed(root, "aprilairedrv_lines", "cut", LengthLedPieces({"xxS", "N12 T=7", "0F\rSN123 T=1F\rSN3T=5F\rSxSN3 OT=-5F\r", std::string(250, 'S'), "SN3 C1=OFF\r"}));
    WriteSeed(root, "aprilairedrv_lines", "search", LengthLedPieces({"SN3\rSN12\r", "SN3 ID=MODEL#8800\rSN12 ID=MODEL#8870\r"}));
    WriteSeed(root, "aprilairedrv_peer", "lines", LengthLedPieces({"SN3 SC?\r", "\r\n SN3 SH?\nSN?\rSN T?\r", "SN12 M=C\r"}));
    WriteSeed(root, "aprilairedrv_peer", "refused", LengthLedPieces({"DROP\rSN3 \x01\r", std::string(255, 'A'), std::string(255, 'S'), "\rSN123 X\r"}));
}
