// A PZ6112's video bytes, cut into reads at each 0x01 byte, through the packet and frame joiner,
// every picture it hands on read whole.
#include <cstddef>
#include <cstdint>

#include "drivers/vivotekdrv/vivotekwire.h"
#include "varkel/links/httpbuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CHTTPBuffer video(vivotek::kFrameBytes, 1);
    static vivotek::CFrameJoiner joiner;
    video.Reset();
    joiner.Reset();
    unsigned sum = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0x01) continue;
        video.Append(data + start, static_cast<int>(i - start));
        start = i + 1;
        const bool ok = joiner.Join(video, "vivotek", [&](const std::uint8_t* picture, int length, int motion, int) {
            for (int k = 0; k < length; ++k) sum += picture[k];
            sum += static_cast<unsigned>(motion);
        });
        if (!ok) break;
    }
    volatile unsigned read = sum;
    (void)read;
    return 0;
}
