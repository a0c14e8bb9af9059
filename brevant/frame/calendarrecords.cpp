/*
 * Unpacks the calendar's note records, moving whole lines between stroke sets to keep them in
 * order.
 */
#include "brevant/frame/calendarrecords.h"

#include "common/pline.h"
#include "common/qmmsg.h"

bool ReadDayMask(CQMMSG& record, CQMTime& month, std::uint32_t& mask) {
    std::int32_t value = 0;
    if (!record.GetTime(month) || !record.GetInt(&value)) return false;
    mask = static_cast<std::uint32_t>(value);
    return true;
}

int TakeStoredStrokes(CQMMSG& record, CPLineSet& strokes) {
    CPLineSet stored;
    stored.Read(record);
    // Counted before the pad's lines join: 2 stored and 3 drawn still give 2.
    const int count = stored.GetCount();
    while (!strokes.IsEmpty()) stored.AddTail(strokes.RemoveHead());
    while (!stored.IsEmpty()) strokes.AddTail(stored.RemoveHead());
    return count;
}
