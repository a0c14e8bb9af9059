// An MP3 file a player is fed from, frame by frame, in pieces of the sizes the first byte picks.
#include <cstddef>
#include <cstdint>

#include "varkel/audio/mp3frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int piece = 1 + data[0];
    CMP3Frame frame;
    for (std::size_t at = 1; at < size;) {
        const int count = static_cast<int>(size - at < static_cast<std::size_t>(piece) ? size - at : static_cast<std::size_t>(piece));
        at += static_cast<std::size_t>(frame.AddData(data + at, count));
        if (frame.IsComplete()) {
            volatile double ms = frame.PlayMs();
            (void)ms;
            frame.Reset();
        }
    }
    return 0;
}
