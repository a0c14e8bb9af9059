// The XAP400 mixer's replies for the XAP400 target: pieces led by their length byte.
#include <string>

#include "fuzz/seeds.h"

void WriteXAPSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "xapdrv_lines", "replies",
              LengthLedPieces({"#70 GAIN 1 I -20 A\r\n#70 GAIN 2 i 5.00 A\r\n", "#70 MUTE 1 O 1\r\n#70 TE 4 1\r\n", "#70 DIAL 4 #\r\n"}));
    WriteSeed(root, "xapdrv_lines", "cut", LengthLedPieces({"xx#70 GA", "IN 1 I 3", "0 A\r\n\n#70\r\n#71 MUTE 1 O 1\n", std::string(255, '#'), std::string(255, ' '),
                                                            std::string(255, '7'), std::string(255, 'G'), "\r\n#70 TE 4 0\r\n"}));
}
