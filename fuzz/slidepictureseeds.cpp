// Picture records of the slide show (11000): a header, then JPEG bytes.
#include "brevant/graphics/tests/jpegmaker.h"
#include "fuzz/seeds.h"

namespace {

// Builds picture records by putting eight zero header bytes before JPEG data generated on the
// spot, then writes four seeds: two whole pictures, a bare header and a picture broken off early.
std::vector<std::uint8_t> Record(const std::vector<std::uint8_t>& jpeg) {
    std::vector<std::uint8_t> bytes(8, 0);
    bytes.insert(bytes.end(), jpeg.begin(), jpeg.end());
    return bytes;
}

}  // namespace

void WriteSlidePictureSeeds(const std::filesystem::path& root) {
    const std::vector<std::uint8_t> small = MakeJpeg(16, 12, [](int x, int y) { return Rgb8{x * 16, y * 20, 90}; });
    const std::vector<std::uint8_t> wide = MakeJpeg(96, 20, [](int x, int) { return Rgb8{x * 2, 40, 200}; });
    WriteSeed(root, "slidepicture", "small", Record(small));
    WriteSeed(root, "slidepicture", "wider-than-screen", Record(wide));
    WriteSeed(root, "slidepicture", "header-only", std::vector<std::uint8_t>(8, 0));
    // The iterator pair copies the first half of the JPEG, so the header stays whole and the data
    // ends inside the picture.
    WriteSeed(root, "slidepicture", "cut-short", Record({small.begin(), small.begin() + small.size() / 2}));
}
