// The core's JPEG decoder on outside bytes: the dimensions it reports size the buffer it fills.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "varkel/runtime/videodecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 256 * 1024) return 0;
    const int length = static_cast<int>(size);
    int width = 0, height = 0, components = 0;
    // Pictures claiming more than a few megapixels are not worth the fuzzer's memory.
    if (!CVideoDecoder::GetJPEGDimensions(data, length, width, height, components) || static_cast<long long>(width) * height > 1 << 22)
        return 0;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    CVideoDecoder::DecompressJPEG(data, length, pixels.data());
    return 0;
}
