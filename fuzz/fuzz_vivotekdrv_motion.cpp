// A VS2403's picture through the APP2 motion reader.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "drivers/vivotekdrv/vivotekmotion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // At its exact size on the heap, so that a read past the picture is caught.
    const std::vector<std::uint8_t> picture(data, data + size);
    const int level = ReadAPP2MotionLevel(picture.data(), static_cast<int>(picture.size()));
    return level < -1 || level > 127;
}
