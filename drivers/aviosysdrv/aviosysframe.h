#pragma once
#include <cstdint>
#include <string>

// What the 9100B video server is told and what it sends: the code that selects its inputs, and the
// JPEG picture inside one part of its multipart stream with the input it came from.
namespace aviosys {

constexpr int kInputs = 4;
// A picture larger than this many pixels would not fit the server's picture buffer.
constexpr int kMaxPixels = 450560;

// One input (a mask of one bit): its index; several: 0x100 plus the mask, bit i for input index i.
int SelectionCode(int mask);
// The mask as the trace writes it: a decimal number with digit i (units first) set for input index i.
int SelectionDigits(int mask);
// The server's resolution type for a resolution (0 160x120, 1 320x240, 2 640x480).
int ResolutionType(int resolution);

struct Frame {
    int start = 0;
    int length = 0;
    // The input index: the byte 14 bytes after the start of image when several inputs are sent,
    // else the single input's.
    int input = 0;
};
// The picture of a part: from its first FF D8 through the last FF D9 before the part's end. False
// without both (or without the input byte when several inputs are sent).
bool CutFrame(const std::uint8_t* part, int length, bool several, int singleInput, Frame* frame);

}  // namespace aviosys
