#pragma once
#include <cstdint>

// The motion level the camera writes into a picture: the first FF FE segment whose length is at
// least 21 carries it in the low 4 bits of the byte 17 after its FF, scaled to 0..100. -1 when the
// picture has no such segment or that segment runs past the picture.
int ReadPanaMotionLevel(const std::uint8_t* frame, int length);
