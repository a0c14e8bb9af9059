// Nexus and Anthem reply traffic for the two line targets, in the pieces the targets cut their
// input into.
#include <string>

#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

void WriteLinePortSeeds(const std::filesystem::path& root) {
    const std::string nexus =
        "\r\nV0312\r\nS02T\r\nS025\r\nZ011\r\nZ191\r\nFM101.1\r\nAM1010\r\nFM99.5\rMON1 023|XM23|Rock|Artist|Track\n"
        "CH? 042|a|b\r\nMON1\r\nV07xx\r\nS0\r\n";
    WriteSeed(root, "nexusdrv_lines", "whole", Chunked(nexus, 255));
    WriteSeed(root, "nexusdrv_lines", "pieces", Chunked(nexus, 3));
    const std::string anthem =
        "P1P1\nP2S5\nP3P0\nP1VM-20.5\nP2VM+0.0\r\nTFT98.7\nTAT1010\nTAT 540\nP4P1\nP1VMx\n\nTFT\n";
    WriteSeed(root, "anthemdrv_lines", "whole", Chunked(anthem, 255));
    WriteSeed(root, "anthemdrv_lines", "pieces", Chunked(anthem, 4));
}
