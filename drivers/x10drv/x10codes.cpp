/*
 * Converts between X10 letters, unit numbers and line codes: the forward direction indexes a table
 * and the reverse direction searches the same table, so a changed entry affects both.
 */
#include "drivers/x10drv/x10codes.h"

namespace x10 {

namespace {
constexpr std::uint8_t kCodes[16] = {6, 14, 2, 10, 1, 9, 5, 13, 7, 15, 3, 11, 0, 8, 4, 12};
// Each entry is twice the kCodes entry at the same index, for example 12 and 6; the raw decoder in
// the controller relies on this.
constexpr std::uint8_t kRawUnits[16] = {12, 28, 4, 20, 2, 18, 10, 26, 14, 30, 6, 22, 0, 16, 8, 24};
}  // namespace

const std::uint8_t kBitReversal[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};

// The 0 for a bad letter is also the real code of 'M', so callers cannot detect an error from the
// result.
std::uint8_t HouseCode(char letter) { return letter >= 'A' && letter <= 'P' ? kCodes[letter - 'A'] : 0; }

char CodeLetter(int code) {
    for (int i = 0; i < 16; ++i)
        if (kCodes[i] == code) return static_cast<char>('A' + i);
    return 0;
}

// Unit 3 becomes 'C' and gives 2; unit 17 becomes 'Q', which is outside the letters and gives 0.
std::uint8_t UnitCode(int unit) { return HouseCode(static_cast<char>('A' + unit - 1)); }

int CodeUnit(int code) {
    const char letter = CodeLetter(code);
    return letter ? letter - 'A' + 1 : 0;
}

int ReverseLookup(std::uint8_t nibble) {
    for (int i = 0; i < 16; ++i)
        if (kBitReversal[i] == nibble) return i;
    return 0;
}

std::uint8_t RawUnitCode(int unit) { return unit >= 1 && unit <= 16 ? kRawUnits[unit - 1] : 255; }

std::uint8_t RawCodeUnit(int code) {
    for (int i = 0; i < 16; ++i)
        if (kRawUnits[i] == code) return static_cast<std::uint8_t>(i + 1);
    return 255;
}

}  // namespace x10
