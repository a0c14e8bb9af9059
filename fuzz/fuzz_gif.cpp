/*
 * Decodes the whole input as a GIF twice, first without alpha and then with it.
 */
#include <cstddef>
#include <cstdint>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/gifdecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int n = static_cast<int>(size);
    for (int withAlpha : {0, 1}) DecodeGif(data, n, withAlpha, 0);
    return 0;
}
