// Lines of the GXR2 (the first byte of each input picks the chunk size).
#include <string>

#include "fuzz/seeds.h"

void WriteNilesSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "nilesdrv_lines", "sync",
              "\x09RZNC,1,3\rRZNC,2,1,7,Kitchen\rRZNC,2,2,40,Den\rRZNC,2,3,4,Deck\rRSRC,1,2\r"
              "RSRC,2,1,0,5,5,Audio\rRSRC,2,2,1,5,6,IM-NET\rRZNC,4,2\rRSPC,11,60\r");
    WriteSeed(root, "nilesdrv_lines", "menu",
              "\x0bUSC,2,1,4,30,0,0,0,0,0\rUSC,9,3,1,5,0,2,\x80P,1,6,0,3,Cat,1,7,0,3,\x84x\x85\r"
              "USC,11,5,Genre,2,2,1,1,4,Rock,1,2,99,Jazz\rUSC,10,3,Top,1,0,0,3,One\rUSC,4,2,3,5,98.1F,11,2,AM\r"
              "USC,3,0,0,0,0,0,1,5\r");
    WriteSeed(root, "nilesdrv_lines", "status",
              "\x05USC,1\rUSC,2,2,3,40,1,2,-3,0,0\rUSC,3,1,2,3,4,5,6,7\rUSC,12,2,1,55\rUSC,13,3\r"
              "USC,9,3,1,1,1,4,Play\rUSC,4,2,3,6,98.1FM,12,4,1011\rWHAT\rOK\r");
}
