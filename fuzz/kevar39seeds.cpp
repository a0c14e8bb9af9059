// R39 memory images: a blank one, one with sealed records of plausible settings, a short one.
#include <string>

#include "fuzz/seeds.h"

void WriteKevaR39Seeds(const std::filesystem::path& root) {
    std::string image(2048, '\0');
    for (std::size_t k = 0; k < 6; ++k) {
        for (std::size_t b = 2; b <= 6; ++b) image[16 * k + b] = static_cast<char>(28 + 10 * b);
        image[16 * k + 8] = 5;
        unsigned sum = 0;
        for (std::size_t b = 0; b < 15; ++b) sum += static_cast<unsigned char>(image[16 * k + b]);
        image[16 * k + 15] = static_cast<char>(0x100 - (sum & 0xFF));
    }
    WriteSeed(root, "kevadrv_r39image", "blank", std::string(2048, '\0'));
    WriteSeed(root, "kevadrv_r39image", "zones", image);
    WriteSeed(root, "kevadrv_r39image", "short", image.substr(0, 100));
}
