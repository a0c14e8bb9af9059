// The calendar's replies: a month's note mask (17001) and a day's stored note (17003), taken in
// ahead of strokes already drawn.
#include <cstddef>
#include <cstdint>

#include "brevant/frame/calendarrecords.h"
#include "common/pline.h"
#include "common/qmmsg.h"
#include "fuzz/fuzzrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(CQMMSG::MaxDataSize())) return 0;
    CQMMSG mask = BytesRecord(17001, data, size);
    CQMTime month;
    std::uint32_t days = 0;
    if (ReadDayMask(mask, month, days)) month.MonthText();

    CQMMSG note = BytesRecord(17003, data, size);
    CPLineSet strokes;
    CPLine* drawn = strokes.AddLine();
    drawn->AddPoint(7, 9);
    const int stored = TakeStoredStrokes(note, strokes);
    // Every line read and the one drawn before, that one last.
    if (stored < 0 || strokes.GetCount() != stored + 1 || strokes.GetTail() != drawn) __builtin_trap();
    CQMMSG copy(0, 17004);
    strokes.Write(copy);
    return 0;
}
