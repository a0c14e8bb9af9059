// An AXIS camera's bytes: each picture part through the motion reader, and the sound connection's
// bytes, cut into reads at each 0x01 byte, through the answer header and the G.726 decoder.
#include <cstddef>
#include <cstdint>

#include "drivers/axisdrv/axisaudio.h"
#include "drivers/axisdrv/axismotion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    volatile int level = ReadMotionLevel(data, static_cast<int>(size));
    (void)level;
    static CAXISAudio audio;
    audio.Restart();
    int heard = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0x01) continue;
        audio.Buffer().Append(data + start, static_cast<int>(i - start));
        audio.Decode([&](const std::uint8_t*, int bytes) { heard += bytes; });
        start = i + 1;
    }
    return heard < 0;
}
