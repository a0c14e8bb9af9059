// Picture files of the photo folder: a JPEG turned by its EXIF tag, a grey JPEG, a PNG, one cut
// short, each behind the box it is fitted into.
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "fuzz/seeds.h"

namespace {

std::vector<std::uint8_t> Boxed(std::uint8_t width, std::uint8_t height, const std::vector<std::uint8_t>& file) {
    std::vector<std::uint8_t> seed{width, height};
    seed.insert(seed.end(), file.begin(), file.end());
    return seed;
}

// The JPEG with an EXIF orientation tag of 6 in its IFD0.
std::vector<std::uint8_t> Turned(const std::vector<std::uint8_t>& jpeg) {
    const std::vector<std::uint8_t> app1 = {0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                                            0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), app1.begin(), app1.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

}  // namespace

void WritePhotoPictureSeeds(const std::filesystem::path& root) {
    const std::vector<std::uint8_t> jpeg = MakeJpeg(48, 24, [](int x, int y) { return Rgb8{x * 5, y * 9, 128}; });
    WriteSeed(root, "photopicture", "turned", Boxed(15, 11, Turned(jpeg)));
    WriteSeed(root, "photopicture", "grey", Boxed(255, 255, MakeJpeg(20, 20, [](int x, int) { return Rgb8{x * 10, x * 10, x * 10}; }, true)));
    PngMaker png;
    png.width = 8;
    png.height = 4;
    png.colorType = 6;
    for (int y = 0; y < 4; ++y) png.rows.push_back(std::vector<std::uint8_t>(8 * 4, static_cast<std::uint8_t>(y * 60)));
    WriteSeed(root, "photopicture", "png", Boxed(3, 3, png.Make()));
    WriteSeed(root, "photopicture", "cut", Boxed(99, 99, std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)));
}
