#pragma once
#include <cstdint>

// The X10 code tables: the 4-bit code of a house letter and of a unit number (one table: unit n
// uses the code of the n-th letter), the 4-bit reversal that carries a preset level in the house
// nibble, and the raw 5-bit unit codes as the power line carries them.
namespace x10 {

// Letters outside A..P give 0.
std::uint8_t HouseCode(char letter);
// Codes outside 0..15 give 0.
char CodeLetter(int code);
// Unit 1..16 to the code of the matching letter.
std::uint8_t UnitCode(int unit);
// The unit whose code this is (1..16); 0 for a code outside 0..15.
int CodeUnit(int code);

extern const std::uint8_t kBitReversal[16];
// The index of a nibble in the reversal table (0 when not found).
int ReverseLookup(std::uint8_t nibble);

// Raw power-line unit codes; 255 for units or codes outside the table.
std::uint8_t RawUnitCode(int unit);
std::uint8_t RawCodeUnit(int code);

}  // namespace x10
