/*
 * Turns a queued command into its serial bytes and sums them, both from the same fields, so the
 * expected echo follows what Build writes.
 */
#include "drivers/x10drv/cm11command.h"

int CCM11Command::Build(std::uint8_t (&bytes)[kMaxBytes]) const {
    if (extended) {
        bytes[0] = static_cast<std::uint8_t>(dimAmount * 8 + 6 + 1);
        bytes[1] = static_cast<std::uint8_t>(houseCode * 16 + 7);
        bytes[2] = extendedUnit;
        bytes[3] = extendedData;
        bytes[4] = extendedCommand;
        return 5;
    }
    // An address with house code 6 and key code 6 gives 04 66, whose sum is 6A.
    bytes[0] = static_cast<std::uint8_t>(dimAmount * 8 + 4 + (kind == kFunction ? 2 : 0));
    bytes[1] = static_cast<std::uint8_t>(houseCode * 16 + keyCode);
    return 2;
}

std::uint8_t CCM11Command::Checksum() const {
    std::uint8_t bytes[kMaxBytes];
    const int n = Build(bytes);
    std::uint8_t sum = 0;
    for (int i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
    return sum;
}
