// Message lists and bodies as the controller's e-mail service sends them (9963, 9965).
#include "brevant/graphics/tests/jpegmaker.h"
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// Builds e-mail records field by field and stores their data bytes, without the record id, as
// emailrecords seeds. List and Body fill a CQMMSG, DataOf copies its bytes into a vector that
// outlives it, and WriteEmailSeeds names the results.
std::vector<std::uint8_t> DataOf(const CQMMSG& record) { return {record.Data(), record.Data() + record.DataSize()}; }

// The leading count is independent of the rows written, so a seed can promise more than it holds.
std::vector<std::uint8_t> List(std::int32_t announced, int rows) {
    CQMMSG record(0, 9963);
    record.PutInt(announced);
    for (int i = 0; i < rows; ++i) {
        record.PutInt(i % 2);
        CQMTime time;
        time.SetRaw(2026, 12, 0, 31, 23, 59, 0, 0);
        record.PutTime(time);
        record.PutString(CQMString("sender@example.net"));
        record.PutString(CQMString("A subject of some length"));
    }
    return DataOf(record);
}

std::vector<std::uint8_t> Body() {
    const std::vector<std::uint8_t> jpeg = MakeJpeg(8, 8, [](int x, int y) { return Rgb8{x * 30, y * 30, 99}; });
    CQMMSG record(0, 9965);
    record.PutInt(5);
    record.PutInt(1);
    record.PutInt(3);
    for (const char* text : {"A paragraph, longer than a line.", "", "Line\r\nbreaks"}) record.PutString(CQMString(text));
    // Each part goes out as type, size, bytes: 3 with the picture, then 2 and 4 with three bytes
    // each. The closing 0 stands where a fourth type would.
    record.PutInt(3);
    record.PutInt(static_cast<std::int32_t>(jpeg.size()));
    record.PutData(jpeg.data(), static_cast<int>(jpeg.size()));
    for (int type : {2, 4}) {
        record.PutInt(type);
        record.PutInt(3);
        record.PutData("abc", 3);
    }
    record.PutInt(0);
    return DataOf(record);
}

}  // namespace

void WriteEmailSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "emailrecords", "list", List(3, 3));
    // Announces five rows but carries two, so the data ends where the third would start.
    WriteSeed(root, "emailrecords", "list-short", List(5, 2));
    WriteSeed(root, "emailrecords", "list-empty", List(0, 0));
    WriteSeed(root, "emailrecords", "body", Body());
}
