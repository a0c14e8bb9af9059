#pragma once

// The lit part of a bar for a percentage: any progress above 0 lights at least `least` pixels.
inline int FilledWidth(int percent, int width, int least) {
    const int filled = percent * width / 100;
    return filled > 0 && filled < least ? least : filled;
}
