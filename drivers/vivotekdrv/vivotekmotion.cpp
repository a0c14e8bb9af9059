#include "drivers/vivotekdrv/vivotekmotion.h"

namespace {

// The camera leaves the last 100 bytes of a picture out of its search.
constexpr int kTailBytes = 100;
constexpr int kLevelTag = 1;
constexpr int kLevelAt = 22;

// The level in the segment whose length bytes start at `at`, or -1.
int SegmentLevel(const std::uint8_t* frame, int length, int at) {
    const int segment = (frame[at] << 8) | frame[at + 1];
    // The segment's length counts its own two bytes.
    const int end = at + segment < length ? at + segment : length;
    for (int item = at + 2; item + 1 < end;) {
        const int size = frame[item + 1] + 2;
        if (frame[item] == kLevelTag) {
            if (item + kLevelAt + 1 >= length) return -1;
            return ((frame[item + kLevelAt] & 0x3F) << 1) | (frame[item + kLevelAt + 1] >> 7);
        }
        item += size;
    }
    return -1;
}

}  // namespace

int ReadAPP2MotionLevel(const std::uint8_t* frame, int length) {
    if (!frame) return -1;
    for (int at = 0; at + 3 < length - kTailBytes; ++at) {
        if (frame[at] != 0xFF || frame[at + 1] != 0xE2) continue;
        if (frame[at + 2] == 0 && frame[at + 3] == 0) continue;
        const int level = SegmentLevel(frame, length, at + 2);
        if (level >= 0) return level;
    }
    return -1;
}
