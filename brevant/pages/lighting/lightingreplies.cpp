/*
 * Decodes controller replies that open with a count into vectors of records. The list readers
 * share ReadCounted, handing it the least size of one entry and a lambda that reads the fields in
 * wire order. ReadButtonState walks the same kind of record for a single value. All of them rewind
 * the record first, so an earlier partial read does no harm.
 */
#include "brevant/pages/lighting/lightingreplies.h"

#include "common/qmmsg.h"
#include "common/recordread.h"

namespace {

// These make up each reader's minBytes, a lower bound only: a longer string can still run past the
// end, which the entry's own read reports.
constexpr int kIntBytes = 4;
constexpr int kEmptyStringBytes = 4;

// The count at the record's start and the entries it announces, each read by read; the entries
// the bytes left cannot hold are not tried.
template <class Entry, class Read>
bool ReadCounted(CQMMSG* reply, std::vector<Entry>& entries, int minBytes, Read read) {
    // Entries are appended to what the vector already holds; the caller passes an empty one for a
    // fresh list.
    reply->ResetRead();
    std::int32_t count = 0;
    if (!reply->GetInt(&count)) return false;
    const int room = RecordCount(reply, count, minBytes);
    for (int i = 0; i < room; ++i) {
        Entry entry;
        if (!read(entry)) return false;
        entries.push_back(std::move(entry));
    }
    // A count of 5 with room for 3 keeps up to 3 entries and still answers false.
    return room == count;
}

}  // namespace

namespace lighting {

bool ReadScheduleMasks(CQMMSG* reply, std::vector<std::int32_t>& masks) {
    return ReadCounted(reply, masks, kIntBytes, [&](std::int32_t& mask) { return reply->GetInt(&mask) != 0; });
}

bool ReadNamedIds(CQMMSG* reply, std::vector<CLightingNamedId>& entries) {
    return ReadCounted(reply, entries, kIntBytes + kEmptyStringBytes, [&](CLightingNamedId& e) {
        return reply->GetInt(&e.id) && reply->GetString(e.name);
    });
}

bool ReadEventRecords(CQMMSG* reply, std::vector<CLightingEventRecord>& events) {
    return ReadCounted(reply, events, kEmptyStringBytes + 2 * kIntBytes, [&](CLightingEventRecord& e) {
        return reply->GetString(e.name) && reply->GetInt(&e.kind) && reply->GetInt(&e.minutes);
    });
}

bool ReadCommandRecords(CQMMSG* reply, std::vector<CLightingCommandRecord>& commands) {
    return ReadCounted(reply, commands, 2 * kEmptyStringBytes, [&](CLightingCommandRecord& c) {
        return reply->GetString(c.command) && reply->GetString(c.device);
    });
}

bool ReadSceneDevices(CQMMSG* reply, std::vector<CSceneDeviceRecord>& devices) {
    return ReadCounted(reply, devices, kEmptyStringBytes + 3 * kIntBytes, [&](CSceneDeviceRecord& d) {
        return reply->GetInt(&d.id) && reply->GetString(d.name) && reply->GetInt(&d.value) && reply->GetInt(&d.flags);
    });
}

bool ReadButtonState(CQMMSG* record, int index, std::int32_t* state) {
    record->ResetRead();
    std::int32_t count = 0;
    if (index < 0 || !record->GetInt(&count) || index >= RecordCount(record, count, kIntBytes)) return false;
    std::int32_t value = 0;
    // Values have no direct access, so index 2 reads three and keeps the last; state is written
    // only on success.
    for (int i = 0; i <= index; ++i)
        if (!record->GetInt(&value)) return false;
    *state = value;
    return true;
}

}  // namespace lighting
