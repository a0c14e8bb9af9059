// The picture library's album trees and image answers, in the order of fuzz_photorecords' first
// byte.
#include "brevant/graphics/tests/jpegmaker.h"
#include "fuzz/seeds.h"
#include "tests/support/photorecords.h"

namespace {

std::vector<std::uint8_t> Seed(std::uint8_t pick, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes{pick};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// Nests three levels, the root, Garden and Pond, so that writing the tree has to recurse. Only the
// root gets explicit picture names here.
std::vector<std::uint8_t> TreeData(bool withNames) {
    photolibrary::Album root = photolibrary::Pictures(1, "", 2);
    root.pictures = {"one.jpg", "two.jpg"};
    root.albums.push_back(photolibrary::Pictures(2, "Garden", 3));
    // Garden has to be pushed first, since it is reached as element 0 of the root's albums.
    root.albums[0].albums.push_back(photolibrary::Pictures(3, "Pond", 1));
    CQMMSG record(0, 11017);
    photolibrary::PutTree(record, root, withNames);
    // Copies the bytes out, as the record is local and its buffer can't be relied on after the
    // return.
    return {record.Data(), record.Data() + record.DataSize()};
}

}  // namespace

// The pick bytes 0, 1 and 2 must keep to the target's order; the names flag goes with pick 1.
void WritePhotoSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "photorecords", "tree", Seed(0, TreeData(false)));
    WriteSeed(root, "photorecords", "tree-names", Seed(1, TreeData(true)));
    const std::vector<std::uint8_t> jpeg = MakeJpeg(16, 12, [](int x, int y) { return Rgb8{x * 15, y * 20, 90}; });
    WriteSeed(root, "photorecords", "image", Seed(2, photolibrary::Image(5, jpeg).data));
}
