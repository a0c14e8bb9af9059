// The weather report and its pictures as the controller sends them (9808, 9810, 9814).
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "fuzz/seeds.h"
#include "tests/support/weatherrecords.h"

namespace {

using namespace weatherrecords;

// Writes report and picture seeds, some of which announce more than they hold; the announced size
// is passed apart from the bytes so that the two can disagree.
std::vector<std::uint8_t> Picture(int type, const std::vector<std::uint8_t>& bytes, int announced) {
    return ImageRecord(0, 9810, type, "caption", bytes, announced).data;
}

std::vector<std::uint8_t> Png() {
    PngMaker png;
    png.width = 6;
    png.height = 4;
    png.colorType = 6;
    for (int y = 0; y < png.height; ++y) {
        std::vector<std::uint8_t> row;
        // Every pixel is blue, with opacity rising from 0 to 5 * 40 = 200 across the row.
        for (int x = 0; x < png.width; ++x) row.insert(row.end(), {0, 0, 255, static_cast<std::uint8_t>(x * 40)});
        png.rows.push_back(row);
    }
    return png.Make();
}

}  // namespace

void WriteWeatherSeeds(const std::filesystem::path& root) {
    Report report;
    report.days = Days(5);
    WriteSeed(root, "weatherreport", "five-days", ReportRecord(0, report).data);
    WriteSeed(root, "weatherreport", "no-values", ReportRecord(0, NoValues()).data);
    // The same report is reused with its five days and an announced count of nine, so this must
    // come after the "five-days" seed is written.
    report.announcedDays = 9;
    WriteSeed(root, "weatherreport", "over-counted", ReportRecord(0, report).data);
    const std::vector<std::uint8_t> jpeg = MakeJpeg(8, 8, [](int x, int y) { return Rgb8{x * 30, y * 30, 99}; });
    WriteSeed(root, "weathericons", "jpeg", Picture(2, jpeg, static_cast<int>(jpeg.size())));
    const std::vector<std::uint8_t> png = Png();
    WriteSeed(root, "weathericons", "png", Picture(5, png, static_cast<int>(png.size())));
    // Announces 1048576 bytes, far more than an 8 x 8 JPEG has.
    WriteSeed(root, "weathericons", "over-counted", Picture(2, jpeg, 1 << 20));
}
