// An audio service's listing and row picture answers, in the order of fuzz_audioservice's first
// byte.
#include "brevant/graphics/tests/jpegmaker.h"
#include "common/qmmsg.h"
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

// Builds three answers field by field as CQMMSG records and stores each as one seed. The number
// given to PickSeed selects the case in the target: 0 for the full and the refused listing, 1 for
// the picture. The order of the Put calls is the record's layout, so they can't be rearranged
// freely.
void WriteAudioServiceSeeds(const std::filesystem::path& root) {
    CQMMSG listing(0, 4053);
    listing.PutInt(0);
    listing.PutInt(2);
    listing.PutInt(0);
    listing.PutString(CQMString("Radio"));
    listing.PutInt(11);
    listing.PutString(CQMString(u"Jazz"));
    // This 3 is the count of the entries that the loop below adds; change both together.
    listing.PutInt(3);
    const int flags[] = {0x401, 0x10016, 0x88};
    for (int i = 0; i < 3; ++i) {
        listing.PutInt(100 + i);
        listing.PutInt(flags[i]);
        listing.PutString(CQMString(i == 2 ? "Search" : "Station"));
    }
    WriteSeed(root, "audioservice", "listing", PickSeed(0, listing));

    CQMMSG refused(0, 4053);
    // A non-zero first field replaces the listing's leading 0, and nothing follows it.
    refused.PutInt(5);
    WriteSeed(root, "audioservice", "refused", PickSeed(0, refused));

    const std::vector<std::uint8_t> jpeg = MakeJpeg(16, 16, [](int x, int) { return Rgb8{200, 40, x * 8}; });
    CQMMSG image(0, 4053);
    // The first value is the same byte count that PutData gets below.
    for (int value : {static_cast<int>(jpeg.size()), 0, 0, 2}) image.PutInt(value);
    image.PutData(jpeg.data(), static_cast<int>(jpeg.size()));
    WriteSeed(root, "audioservice", "image", PickSeed(1, image));
}
