// What a person reads on the graphic display: whether its 320 x 32 picture shows one line of
// (ASCII) text as the system's font draws it (plain or bold), at any size from 11 to 28 and at any
// place; and the picture as 32 rows of "#" (lit) and "." that a simulator program prints and a
// test reads back.
#pragma once
#include <string>
#include <vector>

#include "drivers/logitechdrv/sim/slimprotoplayer.h"

namespace qmtest {

bool PictureShows(const SlimProtoPlayer::Picture& picture, const std::string& text);
std::vector<std::string> PictureRows(const SlimProtoPlayer::Picture& picture);
// Empty when the rows are not 32 of 320 characters.
SlimProtoPlayer::Picture PictureFromRows(const std::vector<std::string>& rows);

}  // namespace qmtest
