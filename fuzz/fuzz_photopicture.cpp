// A picture file from the photo folder through decoding (JPEG or PNG), the EXIF turn, the fit into
// a box and the JPEG the panels get. The first two bytes pick the box (1-256 pixels each way); the
// rest is the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "varkel/runtime/photopicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::vector<std::uint8_t> file(data + 2, data + size);
    const auto picture = MakePanelPicture(file, data[0] + 1, data[1] + 1);
    if (picture && (picture->width > data[0] + 1 || picture->height > data[1] + 1 || picture->jpeg.empty())) __builtin_trap();
    return 0;
}
