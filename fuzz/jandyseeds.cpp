// The adapter's lines as the Jandy controller's side sends them: replies, status lines, the LEDs,
// errors, an echo, a line split across reads and noise before a line.
#include <string>

#include "fuzz/seeds.h"

void WriteJandySeeds(const std::filesystem::path& root) {
    WriteSeed(root, "pooldrv_jandy", "replies",
              LengthLedPieces({"!00 COSMSGS = ON\r\n!00 POOLTMP = 78F\r\n!00 SPASP = 100F\r\n", "!00 MODEL = 6521 REV T.0\r\n!00 OPTIONS = 5\r\n"}));
    WriteSeed(root, "pooldrv_jandy", "circuits", LengthLedPieces({"!00 AUX1 = 1\r\n!00 AUX3 = 50%\r\n!00 AUXX = 0\r\n!00 CLEANR = 1\r\n"}));
    WriteSeed(root, "pooldrv_jandy", "leds", LengthLedPieces({"!00 LEDS = 0 36 0 80 197\r\n", "!00 LEDS = 1 2\r\n"}));
    WriteSeed(root, "pooldrv_jandy", "errors", LengthLedPieces({"?10 COMMAND ERROR\r\n?11 COMMAND ERROR\r\n", "!00 SOLHT = OFF\r\n?06 X\r\n"}));
    WriteSeed(root, "pooldrv_jandy", "split", LengthLedPieces({"#POOLTMP?\r\nnoise!00 AIR", "TMP = 21C\r\nJANDY\r"}));
}
