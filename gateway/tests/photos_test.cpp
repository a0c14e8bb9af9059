// The photos and the screen saver's pictures through real processes: our gateway on a photo
// folder of two albums made here (JPEG, PNG, a JPEG turned by its EXIF tag, a damaged file).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "common/qmmsg.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/rawclient.h"
#include "tests/support/temproot.h"

namespace {

// The JPEG with an APP1 segment whose EXIF IFD0 holds the orientation tag.
std::vector<std::uint8_t> WithOrientation(const std::vector<std::uint8_t>& jpeg, std::uint16_t orientation) {
    // The block is 26 bytes: an 8-byte header, the entry count, one 12-byte entry and the 4-byte
    // end. Its offsets count from the 'I', not from the start of the JPEG.
    std::vector<std::uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0,  // little-endian, IFD0 at 8
                                      1, 0,                           // one entry
                                      0x12, 0x01, 3, 0, 1, 0, 0, 0,   // orientation, SHORT, one value
                                      static_cast<std::uint8_t>(orientation), 0, 0, 0,
                                      0, 0, 0, 0};                    // no next IFD
    std::vector<std::uint8_t> app1 = {'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    // The segment length counts its own two bytes but not the FF E1 marker: 6 bytes of Exif header
    // and 26 of TIFF give 32, so 34 is stored, high byte first.
    const std::size_t length = app1.size() + 2;
    std::vector<std::uint8_t> out = {0xFF, 0xD8, 0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    out.insert(out.end(), app1.begin(), app1.end());
    // Skips the JPEG's own two-byte start marker, which out already begins with.
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// Builds one row at a time with three bytes a pixel, so a row holds width * 3 bytes.
std::vector<std::uint8_t> GreenPng(int width, int height) {
    PngMaker png;
    png.width = width;
    png.height = height;
    for (int y = 0; y < height; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < width; ++x) row.insert(row.end(), {0, 200, 0});
        png.rows.push_back(row);
    }
    return png.Make();
}

// The sizes tell three outcomes apart: -1 when the saver has no picture, 0 when a picture can't be
// shown, and the real size otherwise.
struct Shown {
    std::int32_t width = -1, height = -1;
    std::vector<std::uint8_t> jpeg;
};

// Builds the photo folder before the gateway starts. Its helpers send one request and wait for its
// answer, so a test runs them one after another on the single panel.
class PhotosRoad : public ::testing::Test {
protected:
    void SetUp() override {
        root.WriteFile("house.json", R"({ "photos": { "folder": "photos" } })");
        Write("photos/Beach/a.jpg", MakeJpeg(320, 240, [](int, int) { return Rgb8{220, 0, 0}; }));
        Write("photos/Beach/b.png", GreenPng(300, 100));
        Write("photos/Beach/notes.txt", {'h', 'i'});
        // Stored lying on its side (blue left, yellow right); its tag turns it upright.
        Write("photos/Garden/c.jpg", WithOrientation(MakeJpeg(400, 200, [](int x, int) {
                                                         return x < 200 ? Rgb8{0, 0, 220} : Rgb8{220, 220, 0};
                                                     }), 6));
        // The start looks like a JPEG, but its first segment announces 16 bytes and the file ends
        // after 4. It counts as a picture in the tree and fails when it is read.
        Write("photos/Garden/broken.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'});
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        panel = std::make_unique<qmtest::RawClient>(gateway.Port());
        ASSERT_TRUE(panel->LogIn("", "Local Config", 0, "Hall"));
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories((root.Path() / name).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the gateway can be asked about it.
        std::ofstream(root.Path() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Send(std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values) { panel->Send(sender, id, values); }
    static CQMMSG Read(const qmtest::WireRecord& record) { return qmtest::RawClient::Items(record); }
    // After width and height, the rest of the record is the JPEG, without a length of its own. An
    // empty rest is accepted, as for a damaged picture.
    static std::optional<Shown> ReadPicture(const std::optional<qmtest::WireRecord>& answer) {
        if (!answer || answer->messageId != 11000) return std::nullopt;
        CQMMSG record = Read(*answer);
        Shown shown;
        if (!record.GetInt(&shown.width) || !record.GetInt(&shown.height)) return std::nullopt;
        shown.jpeg.assign(record.DataAtPosition(), record.Data() + record.DataSize());
        return shown;
    }
    // The index starts at 0 and follows the file names here: in Garden, broken.jpg is 0 and c.jpg
    // is 1. Width and height are the box the picture has to fit.
    std::optional<Shown> Picture(std::int32_t album, std::int32_t index, int width, int height) {
        Send(70, 11054, {70, width, height, album, index, 0});
        return ReadPicture(panel->Next({11000}, 10000));
    }
    std::optional<Shown> Saver(int step) {
        Send(71, 11048, {71, 800, 480, step});
        auto answer = panel->Next({11000, 11001}, 10000);
        // Message 11001 says that there is no picture. It becomes a default Shown, so that an
        // empty result still means that no usable answer came.
        if (answer && answer->messageId == 11001) return Shown{};
        return ReadPicture(answer);
    }
    // The album tree: (id, pictures, albums) of each album in record order.
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> Tree() {
        Send(72, 11016, {1, 0});
        auto answer = panel->Next({11017});
        std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> albums;
        if (!answer) return albums;
        CQMMSG record = Read(*answer);
        std::int32_t id = 0, pictures = 0, inner = 0;
        CQMString name;
        // The record carries no count that is read here; the loop ends at the first field that
        // can't be read.
        while (record.GetInt(&id) && record.GetString(name) && record.GetInt(&pictures) && record.GetInt(&inner))
            albums.emplace_back(id, pictures, inner);
        return albums;
    }
    // Decodes the JPEG to 16-bit pixels and widens one to 8-bit channels. Five bits reach at most
    // 31 << 3 = 248 and a red of 220 becomes 216; JPEG is lossy as well, so tests compare with a
    // threshold and not with exact colours.
    static Rgb8 At(const Shown& shown, int x, int y) {
        int width = 0, height = 0;
        const std::vector<std::uint16_t> pixels = ReferenceDecode(shown.jpeg, 1, width, height);
        // The -1 values fail the "greater than" checks, so a bad decode or a point outside the
        // picture shows up as a test failure and not as a read past the pixels.
        if (pixels.empty() || x >= width || y >= height) return {-1, -1, -1};
        const std::uint16_t p = pixels[static_cast<std::size_t>(y) * width + x];
        return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
    }

    qmtest::TempRoot root;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {}};
    std::unique_ptr<qmtest::RawClient> panel;
};

TEST_F(PhotosRoad, TheAlbumsPicturesFitTheirBoxesUprightAndTheSaverWalksThemAll) {
    const auto tree = Tree();
    // The photo folder itself comes first, with no pictures and two inner albums, followed by
    // Beach and Garden.
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(std::get<1>(tree[0]), 0);
    EXPECT_EQ(std::get<2>(tree[0]), 2);
    EXPECT_EQ(std::get<1>(tree[1]), 2);  // Beach: the JPEG and the PNG, not the text file
    EXPECT_EQ(std::get<1>(tree[2]), 2);  // Garden
    const std::int32_t beach = std::get<0>(tree[1]), garden = std::get<0>(tree[2]);

    const auto thumb = Picture(beach, 0, 160, 120);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width, 160);
    EXPECT_EQ(thumb->height, 120);
    EXPECT_GT(At(*thumb, 80, 60).r, 180);
    // At 300 by 100 the picture is smaller than the box and keeps its size: pictures are shrunk to
    // fit but not enlarged.
    const auto full = Picture(beach, 1, 800, 480);
    ASSERT_TRUE(full);
    EXPECT_EQ(std::make_pair(full->width, full->height), std::make_pair(300, 100));
    EXPECT_GT(At(*full, 150, 50).g, 150);
    // Stored as 400 by 200, the picture is turned by its tag and comes out as 200 by 400, which
    // fits the box without scaling.
    const auto turned = Picture(garden, 1, 800, 480);
    ASSERT_TRUE(turned);
    EXPECT_EQ(std::make_pair(turned->width, turned->height), std::make_pair(200, 400));
    EXPECT_GT(At(*turned, 100, 50).b, 180);   // the stored left half stands on top
    EXPECT_GT(At(*turned, 100, 350).r, 180);
    // The box applies to the turned picture: a height of 400 into 120 is a factor of 0.3, so the
    // width of 200 becomes 60. Fitting before turning would give another size.
    const auto small = Picture(garden, 1, 160, 120);
    ASSERT_TRUE(small);
    EXPECT_EQ(std::make_pair(small->width, small->height), std::make_pair(60, 120));
    // A damaged file still gets an answer, with size 0 and no bytes, so the panel isn't left
    // waiting.
    const auto damaged = Picture(garden, 0, 160, 120);
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->width, 0);
    EXPECT_TRUE(damaged->jpeg.empty());
    const auto unknown = Picture(999, 0, 160, 120);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->width, 0);

    // The screen saver: every readable picture in tree order, wrapping both ways.
    std::vector<std::pair<int, int>> walked;
    // The first three steps show a.jpg, b.png and c.jpg, passing over broken.jpg, and the fourth
    // wraps to a.jpg. The two steps back then wrap to c.jpg and go on to b.png.
    for (int step : {1, 1, 1, 1, -1, -1}) {
        const auto shown = Saver(step);
        ASSERT_TRUE(shown);
        walked.emplace_back(shown->width, shown->height);
    }
    EXPECT_EQ(walked, (std::vector<std::pair<int, int>>{{320, 240}, {300, 100}, {200, 400}, {320, 240}, {200, 400}, {300, 100}}));

    // A picture added is news to every panel.
    Write("photos/Beach/d.jpg", MakeJpeg(64, 64, [](int, int) { return Rgb8{0, 0, 0}; }));
    Send(72, 11016, {1, 0});
    EXPECT_TRUE(panel->Next({11003}));
    const auto grown = Tree();
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_EQ(std::get<1>(grown[1]), 3);
    // The album keeps its id when its content changes, so an id the panel already holds still
    // leads to Beach.
    EXPECT_EQ(std::get<0>(grown[1]), beach);

    Send(73, 15531, {});
    auto wake = panel->Next({15532});
    ASSERT_TRUE(wake);
    EXPECT_EQ(qmtest::Int32s(*wake), (std::vector<std::int32_t>{0, 0}));
}

TEST_F(PhotosRoad, AnEmptyFolderHasNoSaverPicture) {
    // SetUp has already started the gateway on the full folder, so the pictures vanish while it
    // runs and the answers have to reflect the folder as it is now.
    std::filesystem::remove_all(root.Path() / "photos");
    std::filesystem::create_directories(root.Path() / "photos");
    const auto tree = Tree();
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(std::get<1>(tree[0]), 0);
    const auto none = Saver(1);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->width, -1);  // 11001
}

}  // namespace
