#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qmtest {

// The drawing commands a keypad reads from the command bytes of one message (numbers LSB first,
// colours 3 bytes, rectangles by their first and last pixel), each as a line:
//   "fill x0,y0-x1,y1 RRGGBB"                  code 3, then an opacity byte
//   "shade x0,y0-x1,y1 RRGGBB c1 c2 l1 l2"     code 4: two corners, two levels
//   "picture x,y @address"                     code 5, the picture's flash address
//   "font @address"                            code 6
//   "text x,y RRGGBB 'glyphs'"                 code 7: a zero byte, the count, glyph numbers
//                                              shown as the characters of those codes
//   "end"                                      code 1
//   "screen 1" / "screen 0"                    code 11
// A command it does not know, or one cut short, ends the list with "bad <offset>".
std::vector<std::string> DrawingCommands(const std::vector<std::uint8_t>& message);

}  // namespace qmtest
