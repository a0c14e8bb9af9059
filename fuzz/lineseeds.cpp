// Frames of the Primare and Vaux lines (the first byte of each input picks the chunk size) and
// of the CM11 (each chunk led by its length byte).
#include <string>
#include <vector>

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
    WriteSeed(root, "x10drv_cm11", "checksums.bin", std::vector<std::uint8_t>{1, 0x25, 1, 0x55, 1, 0x28, 1, 0x55});
    WriteSeed(root, "x10drv_cm11", "upload.bin", std::vector<std::uint8_t>{1, 0x5A, 4, 0x03, 0x02, 0x66, 0x62, 1, 0xA5});
    WriteSeed(root, "x10drv_cm11", "long-upload.bin",
              std::vector<std::uint8_t>{1, 0x5A, 12, 0x0F, 0x03, 0x66, 0x62, 0x2E, 0x8B, 0x6A, 0x6B, 0x6D, 0x6E, 1, 2});
}
