// A NetGator 60-4's MPEG answer as the link feeds it to the decoder, in the link's pieces, with
// pictures taken between them as the input's idle pass does, and the buffer drained when full.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "drivers/mpegcamdrv/netgatordecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CNetGatorDecoder decoder;
    std::vector<std::uint8_t> rgb;
    const int n = static_cast<int>(size);
    for (int at = 0; at < n; at += CNetGatorDecoder::kHandBytes) {
        const int piece = std::min(n - at, CNetGatorDecoder::kHandBytes);
        CNetGatorDecoder::Fed fed = decoder.Feed(data + at, piece);
        if (fed == CNetGatorDecoder::Fed::kFull) {
            decoder.Drain();
            fed = decoder.Feed(data + at, piece);
        }
        if (fed != CNetGatorDecoder::Fed::kTaken || decoder.TakeError()) decoder.Reset();
        int width = 0, height = 0;
        if (decoder.Decode(rgb, width, height, 1351680) &&
            (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3))
            __builtin_trap();
    }
    return 0;
}
