#pragma once
// A row of RGB565 pixels squeezed (or stretched) into another width two pixels at a time: the
// bar flip's trapezoid rows.
#include <cstdint>

namespace rowsqueeze {

// Pairs j / 2 of a row w pixels wide, for even j from first while j < last, each the source's
// pair k x width / w (k = j / 2, rounded down) of a source row width pixels wide, up to the
// source's last whole pair: to[j], to[j + 1] = from[2s], from[2s + 1]. first is even. Answers the
// j it stopped at.
int Pairs(std::uint16_t* to, const std::uint16_t* from, int first, int last, int width, int w);

}  // namespace rowsqueeze
