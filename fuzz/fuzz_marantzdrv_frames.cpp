// The Marantz line's frame cutter on arbitrary bytes, fed in chunks whose sizes the input chooses.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>

#include "drivers/marantzdrv/marantzframecutter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CMarantzFrameCutter cutter([](char* frame, int length) {
        // What a receiver does with a frame: end it in place and read it as text.
        frame[length - 1] = '\0';
        volatile std::size_t n = std::strlen(frame);
        (void)n;
    });
    std::size_t at = 0;
    while (at < size) {
        // The first byte of each chunk sets its length (up to 600, past the buffer's limit).
        const std::size_t chunk = std::min<std::size_t>(size - at - 1, data[at] * 600u / 255u);
        cutter.Take(data + at + 1, static_cast<int>(chunk));
        at += chunk + 1;
    }
    return 0;
}
