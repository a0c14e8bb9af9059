#pragma once
#include <cstdint>

// The motion level the camera writes into a picture's comment segment (FF FE, its length, 0A 03,
// then text): the largest number after the colon of an "ML" tag, or -1 when the picture has no
// such segment, the segment runs past the picture or no tag has its colon.
int ReadMotionLevel(const std::uint8_t* frame, int length);
