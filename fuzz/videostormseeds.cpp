// The Video Storm chain's reply lines, in pieces each led by its length: power, routes of every
// type, levels and mutes, ready lines, lines for units without a client, noise.
#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

void WriteVideoStormSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "videostormdrv_lines", "reports",
              Chunked("C4F\rA12D\rA23O\rO12O\rO30\r/FCF3F\r/FC23O\r/FC10C\r/FG01128\r/FG02064M\r/FG03MT\r"
                      "/F/FC23O\r/F/FCF3T\r/F/F/F/F/FC11C\rC51\rCF6\rOK\r/FOK\r",
                      13));
}
