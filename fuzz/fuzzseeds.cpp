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

void WriteText(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
    Write(folder, name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Device frames of the driver plug-ins: the first byte picks the fuzzer's chunk size.
void WriteDriverSeeds(const std::filesystem::path& root) {
    const std::string volume100 = {'\x02', '\x03', '\x63', '\x10', '\x03'};
    const std::string volume16 = {'\x02', '\x03', '\x10', '\x10', '\x10', '\x03'};
    const std::string power = {'\x02', '\x01', '\x01', '\x10', '\x03'};
    WriteText(root / "primaredrv_replies", "replies", "\x05" + volume100 + volume16 + power);
    WriteText(root / "primaredrv_replies", "split", "\x02" + power + "\x02\x02\x05\x10");
    WriteText(root / "vauxdrv_status", "zone",
              "\x10!S,3,1,1,0,2,0,40,40,4,4\r\n!S,1,2,1,3,0,0,5,3\r\n!S,21,1,1,55,50\r\n!S,40,1,4,2\r\n");
    WriteText(root / "vauxdrv_status", "units",
              "\x07!S,100,1,0,7,0,0,6,1\r\n!S,102,9,8,6,0,0,0,0,6,1\r\n!S,20,3,2,12,14\r\nnoise!S,2,9\r");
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
    WriteDriverSeeds(root);
    return 0;
}
