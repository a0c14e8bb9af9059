/*
 * Decodes the whole input as a PNG twice, first without flags and then with dithering.
 */
#include <cstddef>
#include <cstdint>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pngload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int n = static_cast<int>(size);
    for (std::uint32_t flags : {0u, kPngDither}) LoadPNGImage(data, n, flags);
    return 0;
}
