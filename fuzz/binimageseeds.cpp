// OS image files for the image checker: a good one with a gap and a ROM header, and damaged ones.
#include <string>

#include "fuzz/seeds.h"
#include "updater/tests/binmaker.h"

void WriteBinImageSeeds(const std::filesystem::path& root) {
    std::string header(84, '\0');
    header[64] = 'E';
    header[65] = 'C';
    header[66] = 'E';
    header[67] = 'C';
    WriteSeed(root, "binimage", "gap-and-header",
              BinMaker(0x1000, 0x300).Record(0x1000, std::string(0x40, 'a')).Record(0x1100, header).End().Bytes());
    WriteSeed(root, "binimage", "checksum", BinMaker(0x1000, 0x100).Record(0x1000, "abc", 1).End().Bytes());
    WriteSeed(root, "binimage", "cut", BinMaker(0x1000, 0x100).Record(0x1000, std::string(0x20, 'z')).CutBy(5).Bytes());
}
