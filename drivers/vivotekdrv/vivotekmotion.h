#pragma once
#include <cstdint>

// The motion level a VS2403 puts into its pictures: an APP2 segment (FF E2 and a big-endian
// length) of items (a tag, a length and that many bytes), whose item with tag 1 holds the level
// in its bytes 22 and 23 (0 to 127). -1 when no picture segment has one.
int ReadAPP2MotionLevel(const std::uint8_t* frame, int length);
