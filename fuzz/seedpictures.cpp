// Small well-formed pictures of every kind the decoders take.
#include <png.h>

#include "brevant/graphics/tests/gifmaker.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "fuzz/seeds.h"

namespace {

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

// A browse level's picture as the drill image target takes it: type, box, bytes.
std::vector<std::uint8_t> DrillPicture(int type, int w, int h, std::vector<std::uint8_t> bytes) {
    bytes.insert(bytes.begin(), {static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(h)});
    return bytes;
}

}  // namespace

void WritePictureSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "gif", "global.gif", Gif(false, false, -1));
    WriteSeed(root, "gif", "local-interlaced.gif", Gif(true, true, 2));
    // The panel's decoders and the core's take the same pictures.
    const auto colour = [](int x, int y) { return Rgb8{x * 9 % 256, y * 13 % 256, (x + y) * 5 % 256}; };
    for (const char* png : {"png", "videodecoder_png"}) {
        WriteSeed(root, png, "rgb.png", Png(PNG_COLOR_TYPE_RGB, 8, false));
        WriteSeed(root, png, "rgba16-interlaced.png", Png(PNG_COLOR_TYPE_RGBA, 16, true));
        WriteSeed(root, png, "palette4.png", Png(PNG_COLOR_TYPE_PALETTE, 4, false));
        WriteSeed(root, png, "grey-alpha.png", Png(PNG_COLOR_TYPE_GRAY_ALPHA, 8, false));
    }
    for (const char* jpeg : {"jpeg", "videodecoder_jpeg"}) {
        WriteSeed(root, jpeg, "colour.jpg", MakeJpeg(33, 17, colour));
        WriteSeed(root, jpeg, "grey.jpg", MakeJpeg(16, 16, colour, true));
    }
    WriteSeed(root, "drillimage", "cover.jpg", DrillPicture(2, 40, 20, MakeJpeg(33, 17, colour)));
    WriteSeed(root, "drillimage", "logo.png", DrillPicture(5, 20, 40, Png(PNG_COLOR_TYPE_RGBA, 8, false)));
}
