// The satellite browser's and the TV channel page's records, in the order of
// fuzz_channelreplies' first byte.
#include "brevant/graphics/tests/gifmaker.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"
#include "tests/support/channelrecords.h"

// Writes one seed for each of the target's three cases, numbered 0 to 2 in PickSeed. The records
// come from shared test helpers, and the pictures are made in memory, so no image files are
// needed. The channel record is the one that carries pictures.
void WriteChannelSeeds(const std::filesystem::path& root) {
    CQMMSG genres = channelrecords::GenreRecord(0, {{7, "Rock"}, {8, "Jazz"}});
    WriteSeed(root, "channelreplies", "genres", PickSeed(0, genres));

    GifMaker gif;
    gif.globalPalette = {255, 0, 0, 0, 0, 255};
    // Sixteen pixels of index 1 fill the 4 by 4 image with the palette's second entry.
    gif.images.push_back({4, 4, {}, false, -1, 2, std::vector<std::uint8_t>(16, 1), {}});
    PngMaker png;
    png.width = png.height = 4;
    // Twelve bytes a row give each of the four pixels three bytes.
    png.rows.assign(4, std::vector<std::uint8_t>(12, 200));
    // Three channels have a GIF, a JPEG and a PNG logo; the fourth has kNoLogo and no bytes.
    CQMMSG channels = channelrecords::ChannelRecord(
        0, {{101, "First", 1, gif.Make()},
            {102, "Second", 2, MakeJpeg(8, 8, [](int, int) { return Rgb8{0, 128, 0}; })},
            {103, "Third", 5, png.Make()},
            {104, "Fourth", channelrecords::kNoLogo, {}}});
    WriteSeed(root, "channelreplies", "channels", PickSeed(1, channels));

    CQMMSG page = channelrecords::TvPageRecord(0, "Cable", 7, 1, {"News", "Sports", "Movies"});
    WriteSeed(root, "channelreplies", "tvpage", PickSeed(2, page));
}
