/*
 * Decodes a history reply in one forward pass: state changes, then events, then zones with their
 * nested spans. Each section opens with a count that ReadCount bounds by the smallest size of an
 * entry, and the entries that fit are read before a short section ends the pass. The sections
 * share the record's read position, so the events must be consumed to reach the zones.
 */
#include "brevant/pages/security/securityhistoryrecord.h"

#include "common/qmmsg.h"
#include "common/recordread.h"

namespace {

constexpr int kPackedTimeBytes = 6;
constexpr int kStateBytes = kPackedTimeBytes + 2;
constexpr int kEventBytes = kPackedTimeBytes + 2 + 4;
constexpr int kZoneBytes = 4 + 4;
constexpr int kRangeBytes = 2 * kPackedTimeBytes;

// The count read and bounded; false when it is missing or names more entries than the bytes hold.
bool ReadCount(CQMMSG* record, int minBytes, int& count) {
    int announced = 0;
    if (!ReadInt(record, announced)) return false;
    count = RecordCount(record, announced, minBytes);
    // With 100 entries of 8 bytes announced and 40 bytes left, count becomes 5 and the result is
    // false; a negative announcement still passes.
    return count == announced || announced < 0;
}

}  // namespace

bool ReadSecurityHistory(CQMMSG* record, CSecurityHistoryData& out) {
    out = {};
    int count = 0;
    bool whole = ReadCount(record, kStateBytes, count);
    for (int i = 0; i < count; ++i) {
        CSecurityStateRecord state;
        std::int16_t bits = 0;
        if (!record->GetPackedTime(state.time) || !record->GetShort(&bits)) return false;
        state.state = bits;
        out.states.push_back(state);
    }
    if (!whole) return false;
    whole = ReadCount(record, kEventBytes, count);
    for (int i = 0; i < count; ++i) {
        CQMTime time;
        std::int16_t value = 0;
        CQMString text;
        if (!record->GetPackedTime(time) || !record->GetShort(&value) || !record->GetString(text)) return false;
    }
    if (!whole) return false;
    whole = ReadCount(record, kZoneBytes, count);
    for (int i = 0; i < count; ++i) {
        CSecurityZoneHistory zone;
        int ranges = 0;
        if (!ReadInt(record, zone.zoneId) || !ReadInt(record, ranges)) return false;
        const int bounded = RecordCount(record, ranges, kRangeBytes);
        // Stored before its spans are read, so a failure among them loses nothing; the reference
        // stays valid because out.zones does not grow in the inner loop.
        out.zones.push_back(std::move(zone));
        CSecurityZoneHistory& added = out.zones.back();
        for (int r = 0; r < bounded; ++r) {
            CQMTime start;
            CQMTime end;
            if (!record->GetPackedTime(start) || !record->GetPackedTime(end)) return false;
            added.ranges.emplace_back(start, end);
        }
        if (bounded < ranges) return false;
    }
    return whole;
}
