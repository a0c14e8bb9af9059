// The access module's answers for the Infinity target: pieces led by their length byte.
#include <string>

#include "fuzz/seeds.h"

// Stores four sets of thermostat lines for the target, from well-formed reports to damaged ones.
void WriteInfinitySeeds(const std::filesystem::path& root) {
    WriteSeed(root, "carrierdrv_infinity", "discovery",
              LengthLedPieces({"S1Z1RT:72\r\nS1Z3RT:70\r\n", "S1Z3NAME:Kitchen\r\n", "S1Z1RH:40\r\nS1OAT:45\r\nS2OAT:NAK\r\n"}));
    WriteSeed(root, "carrierdrv_infinity", "zones",
              LengthLedPieces({"S1Z1HOLD:ON\r\nS1Z1HTSP:68\r\n", "S1Z1CLSP:76\r\nS1Z2FAN:HIGH\r\n", "S1Z2OTMR:01:30\r\nS1Z2CLSP!ACK\r\n"}));
    WriteSeed(root, "carrierdrv_infinity", "modes",
              LengthLedPieces({"S1MODE:AUTO1\r\n", "S1MODE:HEAT0\r\nS2MODE:OFF\r\n", "S1MODE:EHEAT1\r\nS1MODE:ACK\r\nS1MODE"}));
    // The first three pieces join to S1Z1RT:71, so a reader has to keep an unfinished line between
    // reads. The 250 characters without a line end still fit a one-byte length.
    WriteSeed(root, "carrierdrv_infinity", "cut",
              LengthLedPieces({"\r\n\r\nS1Z1R", "T:7", "1\r\nS9Z9RT:72\r\nS1Z1" + std::string(20, 'K') + ":1\r\n", std::string(250, 'x'), "NAK VAL\r\n"}));
}
