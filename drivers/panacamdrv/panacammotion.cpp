#include "drivers/panacamdrv/panacammotion.h"

namespace {
constexpr int kMinSegment = 21;
constexpr int kMotionByte = 17;
}  // namespace

int ReadPanaMotionLevel(const std::uint8_t* frame, int length) {
    for (int at = 0; at + 4 <= length; ++at) {
        if (frame[at] != 0xFF || frame[at + 1] != 0xFE) continue;
        const int segment = (frame[at + 2] << 8) | frame[at + 3];
        if (segment < kMinSegment) continue;
        // The segment's length counts itself, not its FF FE marker.
        if (segment > length - at - 2) return -1;
        return (frame[at + kMotionByte] & 0x0F) * 100 / 15;
    }
    return -1;
}
