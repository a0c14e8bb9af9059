// Writes small well-formed pictures into <folder>/gif, png and jpeg: the fuzzers start from them.
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "brevant/graphics/tests/gifmaker.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pngmaker.h"

namespace {

void Write(const std::filesystem::path& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Gif(bool local, bool interlaced, int transparent) {
    GifImage image;
    image.width = 7;
    image.height = 9;
    image.minCodeSize = 2;
    image.interlaced = interlaced;
    image.transparent = transparent;
    for (int i = 0; i < 63; ++i) image.indices.push_back(static_cast<std::uint8_t>(i * 7 % 4));
    if (local) image.localPalette = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    return GifMaker{{255, 128, 64, 0, 0, 0, 9, 9, 9, 200, 100, 50}, {image, image}}.Make();
}

std::vector<std::uint8_t> Png(int colorType, int depth, bool interlaced) {
    PngMaker png;
    png.width = 6;
    png.height = 5;
    png.colorType = colorType;
    png.bitDepth = depth;
    png.interlaced = interlaced;
    const int channels = colorType == PNG_COLOR_TYPE_RGB ? 3 : colorType == PNG_COLOR_TYPE_RGBA ? 4
                         : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
    const int rowBytes = (png.width * channels * depth + 7) / 8;
    for (int y = 0; y < png.height; ++y) {
        std::vector<std::uint8_t> row;
        for (int i = 0; i < rowBytes; ++i) row.push_back(static_cast<std::uint8_t>((i * 37 + y * 11) & (depth < 8 ? 0x11 : 0xFF)));
        png.rows.push_back(row);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 16 * 3; ++i) png.palette.push_back(static_cast<std::uint8_t>(i * 5));
        png.transparency = {0, 128, 255};
    }
    return png.Make();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];
    Write(root / "gif", "global.gif", Gif(false, false, -1));
    Write(root / "gif", "local-interlaced.gif", Gif(true, true, 2));
    Write(root / "png", "rgb.png", Png(PNG_COLOR_TYPE_RGB, 8, false));
    Write(root / "png", "rgba16-interlaced.png", Png(PNG_COLOR_TYPE_RGBA, 16, true));
    Write(root / "png", "palette4.png", Png(PNG_COLOR_TYPE_PALETTE, 4, false));
    Write(root / "png", "grey-alpha.png", Png(PNG_COLOR_TYPE_GRAY_ALPHA, 8, false));
    const auto colour = [](int x, int y) { return Rgb8{x * 9 % 256, y * 13 % 256, (x + y) * 5 % 256}; };
    Write(root / "jpeg", "colour.jpg", MakeJpeg(33, 17, colour));
    Write(root / "jpeg", "grey.jpg", MakeJpeg(16, 16, colour, true));
    // CM11 chunks (a length byte, then the bytes): checksums, an upload, a power-fail poll.
    Write(root / "x10drv_cm11", "checksums.bin", {1, 0x25, 1, 0x55, 1, 0x28, 1, 0x55});
    Write(root / "x10drv_cm11", "upload.bin", {1, 0x5A, 4, 0x03, 0x02, 0x66, 0x62, 1, 0xA5});
    Write(root / "x10drv_cm11", "long-upload.bin", {1, 0x5A, 12, 0x0F, 0x03, 0x66, 0x62, 0x2E, 0x8B, 0x6A, 0x6B, 0x6D, 0x6E, 1, 2});
    return 0;
}
