#include <cstddef>
#include <cstdint>
#include <vector>

#include "brevant/graphics/jpegdecode.h"

namespace {

// Big enough for what the fuzzer makes, small enough to run fast.
constexpr long long kMaxPixels = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int n = static_cast<int>(size);
    int width = 0, height = 0;
    if (!GetJpegSize(data, n, width, height) || width <= 0 || height <= 0) return 0;
    if (4LL * width * height > kMaxPixels) return 0;
    // Every scale into a region just big enough, and the turned, doubled form.
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int scale : {1, 2, 8}) DecodeJpeg(data, n, pixels.data(), width, height, scale);
    DecodeJpegRegion(data, n, pixels.data(), -2, 0, 0, width * 2, height * 2, nullptr, nullptr);
    return 0;
}
