/*
 * Drives a record's typed reads in arbitrary order to see that mismatched reads are survived.
 * Choice bytes select reads that share one read position, so each starts where the last one
 * stopped. After a rewind, every read runs once in fixed order, and a copy of the record is read
 * at the end.
 */
#include "fuzz/recordreads.h"

#include <memory>

#include "common/qmmsg.h"
#include "common/qmtimespan.h"

namespace {

// Must equal the number of cases in ReadOne; a smaller value would leave the last ones unreached.
constexpr int kReads = 13;

void ReadOne(CQMMSG& record, int which) {
    std::uint8_t byte;
    std::int16_t shortValue;
    std::int32_t intValue;
    std::uint8_t block[64];
    CQMString text;
    CQMTime time;
    CQMTimeSpan span;
    COLORREF colour;
    RECT rect;
    switch (which) {
        case 0: record.GetBYTE(&byte); break;
        case 1: record.GetShort(&shortValue); break;
        case 2: record.GetInt(&intValue); break;
        case 3: record.X_GetInt(); break;
        // The remainder is at most 63, so the requested length always fits the block.
        case 4: record.GetData(block, static_cast<int>(record.Position() % sizeof block)); break;
        case 5: record.GetString(text); break;
        case 6: {
            char16_t* wide = nullptr;
            record.GetWideString(wide);
            // The pointer starts as null, so deleting is harmless when the read allocates nothing.
            delete[] wide;
            break;
        }
        case 7: record.GetTime(time); break;
        case 8: record.GetPackedTime(time); break;
        case 9: record.GetTimeSpan(span); break;
        case 10: record.GetColor(colour); break;
        case 11: record.GetRect(rect); break;
        case 12: record.DataAtPosition(); break;
    }
}

}  // namespace

void ReadEveryItem(CQMMSG& record, const std::uint8_t* choices, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) ReadOne(record, choices[i] % kReads);
    record.ResetRead();
    for (int which = 0; which < kReads; ++which) ReadOne(record, which);
    std::unique_ptr<CQMMSG> copy(record.CreateCopy());
    if (copy) copy->GetString();
}
