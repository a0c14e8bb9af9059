// The calendar's replies as the controller sends them: a month's mask and a day's note (17001, 17003).
#include "common/pline.h"
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// Stores the body of two records, without their headers, as seeds for one target. DataOf copies
// the bytes out, so the seed doesn't depend on the record's buffer.
std::vector<std::uint8_t> DataOf(const CQMMSG& record) { return {record.Data(), record.Data() + record.DataSize()}; }

}  // namespace

void WriteCalendarSeeds(const std::filesystem::path& root) {
    CQMMSG mask(0, 17001);
    CQMTime month;
    month.SetRaw(2028, 2, 2, 1, 0, 0, 0, 0);
    mask.PutTime(month);
    // Bits 0, 2 and 28 are set. Counting bit 0 as day 1, the last is the 29th, which February has
    // in 2028.
    mask.PutInt(0x10000005);
    WriteSeed(root, "calendarrecords", "month-mask", DataOf(mask));

    CQMMSG note(0, 17003);
    CPLineSet set;
    CPLine* dot = set.AddLine();
    dot->AddPoint(1000, 1000);
    CPLine* stroke = set.AddLine();
    // The points run from (0, 2000) to (1950, 50).
    for (int i = 0; i < 40; ++i) stroke->AddPoint(static_cast<std::int16_t>(i * 50), static_cast<std::int16_t>(2000 - i * 50));
    set.Write(note);
    WriteSeed(root, "calendarrecords", "two-lines", DataOf(note));
}
