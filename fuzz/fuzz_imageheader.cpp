// The picture files of the panel folder as the controller tells their kind and size.
#include <cstddef>
#include <cstdint>

#include "varkel/panels/imageheader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadImageHeader(data, size);
    return 0;
}
