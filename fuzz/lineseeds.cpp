// Frames of the Primare and Vaux lines: the first byte of each input picks the chunk size.
#include <string>

#include "fuzz/seeds.h"

void WriteLineSeeds(const std::filesystem::path& root) {
    const std::string volume100 = {'\x02', '\x03', '\x63', '\x10', '\x03'};
    const std::string volume16 = {'\x02', '\x03', '\x10', '\x10', '\x10', '\x03'};
    const std::string power = {'\x02', '\x01', '\x01', '\x10', '\x03'};
    WriteSeed(root, "primaredrv_replies", "replies", "\x05" + volume100 + volume16 + power);
    WriteSeed(root, "primaredrv_replies", "split", "\x02" + power + "\x02\x02\x05\x10");
    WriteSeed(root, "vauxdrv_status", "zone",
              "\x10!S,3,1,1,0,2,0,40,40,4,4\r\n!S,1,2,1,3,0,0,5,3\r\n!S,21,1,1,55,50\r\n!S,40,1,4,2\r\n");
    WriteSeed(root, "vauxdrv_status", "units",
              "\x07!S,100,1,0,7,0,0,6,1\r\n!S,102,9,8,6,0,0,0,0,6,1\r\n!S,20,3,2,12,14\r\nnoise!S,2,9\r");
}
