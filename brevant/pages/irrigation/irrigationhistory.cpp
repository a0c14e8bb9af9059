/*
 * Parses a history reply into two lists, controllers with their state spans and then zones with
 * their watering spans. The record has no index, so Read must consume it strictly in order, and a
 * short controller part ends the read before the zones. Each count is limited by the least size of
 * its entries before the loop runs.
 */
#include "brevant/pages/irrigation/irrigationhistory.h"

#include <utility>

#include "brevant/pages/irrigation/irrigationmessages.h"
#include "common/qmmsg.h"
#include "common/recordread.h"

namespace {

constexpr int kPackedTimeBytes = 6;
// 4 + 4 = 8 bytes at least, so 40 remaining bytes can hold no more than 5 entries.
constexpr int kEntryBytes = irrigation::kMinStringBytes + 4;  // a name and a span count
constexpr int kStateSpanBytes = 2 * kPackedTimeBytes + 4;
constexpr int kZoneSpanBytes = 2 * kPackedTimeBytes;

struct Span {
    CQMTime start;
    CQMTime end;
};

}  // namespace

// rainRow is an index into zones, so it must be reset whenever that list is emptied.
void CIrrigationHistory::Clear() {
    controllers.clear();
    zones.clear();
    rainRow = -1;
}

bool CIrrigationHistory::Read(CQMMSG* record) {
    Clear();
    record->ResetRead();
    int count = 0;
    if (!ReadInt(record, count)) return false;
    const int controllerCount = RecordCount(record, count, kEntryBytes);
    for (int i = 0; i < controllerCount; ++i) {
        CQMString name;
        if (!record->GetString(name)) return false;
        controllers.push_back(std::make_unique<CControllerHistory>(name));
        int spans = 0;
        if (!ReadInt(record, spans)) return false;
        const int spanCount = RecordCount(record, spans, kStateSpanBytes);
        for (int j = 0; j < spanCount; ++j) {
            CQMTime start;
            CQMTime end;
            int state = 0;
            if (!record->GetPackedTime(start) || !record->GetPackedTime(end) || !ReadInt(record, state)) return false;
            controllers.back()->AddSpan(start, end, state);
        }
        if (spanCount < spans) return false;
    }
    // Without all the controllers, the position where the zone part begins is unknown.
    if (controllerCount < count) return false;

    if (!ReadInt(record, count)) return false;
    const int zoneCount = RecordCount(record, count, kEntryBytes);
    for (int i = 0; i < zoneCount; ++i) {
        CQMString name;
        if (!record->GetString(name)) return false;
        int spans = 0;
        if (!ReadInt(record, spans)) return false;
        const int spanCount = RecordCount(record, spans, kZoneSpanBytes);
        // Spans are collected first because the table is created with its final size.
        std::vector<Span> read;
        for (int j = 0; j < spanCount; ++j) {
            Span span;
            if (!record->GetPackedTime(span.start) || !record->GetPackedTime(span.end)) break;
            read.push_back(span);
        }
        auto table = std::make_unique<CTimeRangeTable>(name, static_cast<std::int32_t>(read.size()));
        for (std::size_t j = 0; j < read.size(); ++j) table->SetEntry(read[j].start, read[j].end, static_cast<std::int32_t>(j));
        // Each pass adds one zone or returns, so i is also the zone's index in the list.
        zones.push_back(std::move(table));
        // Named only once its zone is kept, so that a reply cut inside the row never names a row past the list.
        if (name.CompareNoCase(u"RAIN") == 0) rainRow = i;
        if (static_cast<int>(read.size()) < spans) return false;
    }
    return zoneCount >= count;
}
