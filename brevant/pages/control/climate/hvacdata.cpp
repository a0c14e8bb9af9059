/*
 * Decodes a thermostat's climate records from a message, item by item, and writes schedules back
 * in the layout they are read in. The order of the items is the whole format, so entries and
 * records that are not kept are still read; skipping them would shift everything behind. A reader
 * stops at the first item it cannot get and returns false, leaving what it had stored so far, so
 * the result must be tested before the object is used.
 */
#include "brevant/pages/control/climate/hvacdata.h"

#include <algorithm>
#include <initializer_list>

#include "common/qmassert.h"
#include "common/qmmsg.h"

namespace {

// Fills the targets in list order; after a failure the remaining ones keep their old values.
bool ReadInts(CQMMSG& record, std::initializer_list<int*> targets) {
    for (int* target : targets)
        if (!record.GetInt(target)) return false;
    return true;
}

}  // namespace

bool CHVACRecord::ReadHead(CQMMSG& record) { return record.GetString(m_strName) && record.GetInt(&m_nID); }

CHVACSetPoint::CHVACSetPoint(const CQMString& name, int typeId, int setMessageId, int controlColour, int tileColour,
                             int reserved, int minimum, int maximum, std::uint8_t pulse)
    : CHVACRecord(name, typeId), m_nSetMessageID(setMessageId), m_nControlColour(controlColour),
      m_nTileColour(tileColour), m_nReserved(reserved), m_nMinimum(minimum), m_nMaximum(maximum), m_bPulse(pulse) {}

bool CHVACSetPoint::Read(CQMMSG& record) {
    return ReadHead(record) &&
           ReadInts(record, {&m_nSetMessageID, &m_nControlColour, &m_nTileColour, &m_nReserved, &m_nMinimum, &m_nMaximum});
}

bool CHVACMode::Read(CQMMSG& record) { return ReadHead(record) && record.GetInt(&m_nSetPointMask); }

template <typename Record>
bool CHVACRecordList<Record>::Read(CQMMSG& record, int limit, int assertLine) {
    RemoveAll();
    int count = 0;
    if (!record.GetInt(&count)) return false;
    // Decided once before the loop, so an oversized list stays empty instead of being cut: with a
    // limit of 32 and a count of 33, all 33 records are decoded and none is added. A negative
    // count reads nothing and succeeds.
    const bool tooMany = count > limit;
    if (tooMany) QMAssert("hvacdata", assertLine, 1);
    // Each record takes at least one item, so a count beyond what the bytes hold ends at their end.
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_unique<Record>();
        if (!entry->Read(record)) return false;
        if (!tooMany) Add(std::move(entry));
    }
    return true;
}

// The body of Read is in this source file, so a record type needs its instantiation here for other
// sources to link.
template class CHVACRecordList<CHVACSetPoint>;
template class CHVACRecordList<CHVACMode>;

bool CHVACHistoryItem::Read(CQMMSG& record) {
    return record.GetString(m_strName) && ReadInts(record, {&m_nKind, &m_nReserved, &m_nColour});
}

const CHVACHistoryItem* CHVACHistoryConfig::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
}

bool CHVACHistoryConfig::Read(CQMMSG& record) {
    m_items.clear();
    int count = 0;
    if (!record.GetInt(&m_nMessageID) || !record.GetInt(&count)) return false;
    // 256 items are kept; 257 are read through and leave the configuration empty, still with its
    // message id.
    const bool tooMany = count > kMaxItems;
    if (tooMany) QMAssert("hvacdata", 521, 1);
    for (int i = 0; i < count; ++i) {
        CHVACHistoryItem item;
        if (!item.Read(record)) return false;
        if (!tooMany) m_items.push_back(std::move(item));
    }
    return true;
}

// Read fills the fixed arrays up to this count, so the clamp keeps it inside them.
CHVACScheduleDay::CHVACScheduleDay(int entries) : m_nEntries(std::clamp(entries, 0, kMaxEntries)) {}

bool CHVACScheduleDay::Read(CQMMSG& record, int entriesPerDay) {
    if (!record.GetInt(&m_nDayMask)) return false;
    // A day holds 8 entries; the record's further entries are read past.
    for (int i = 0; i < entriesPerDay; ++i) {
        // An entry is decoded into locals first, so one that ends early leaves the arrays
        // untouched.
        int time = 0;
        int value1 = 0;
        int value2 = 0;
        std::uint8_t fan = 0;
        std::uint8_t ignored = 0;
        if (!ReadInts(record, {&time, &value1, &value2}) || !record.GetBYTE(&fan) || !record.GetBYTE(&ignored))
            return false;
        if (i >= m_nEntries) continue;
        // A time of 1500 is stored as 1440, and -5 as 0.
        m_time[i] = std::clamp(time, 0, kEndOfDay);
        m_value1[i] = value1;
        m_value2[i] = value2;
        m_fan[i] = fan;
    }
    return true;
}

void CHVACScheduleDay::Write(CQMMSG& record, int entriesPerDay) const {
    record.PutInt(m_nDayMask);
    for (int i = 0; i < std::min(entriesPerDay, kMaxEntries); ++i) {
        record.PutInt(m_time[i]);
        record.PutInt(m_value1[i]);
        record.PutInt(m_value2[i]);
        record.PutBYTE(static_cast<std::uint8_t>(m_fan[i]));
        // Stands for the byte that Read drops, keeping both layouts equal.
        record.PutBYTE(0);
    }
}

bool CHVACSchedule::ReadHead(CQMMSG& record, int& entriesPerDay, int& dayCount) {
    if (!ReadInts(record, {&m_nID, &entriesPerDay, &dayCount})) return false;
    // With 12 entries in the record the schedule keeps 8, while the caller still gets 12 to walk
    // the bytes with.
    m_nEntriesPerDay = std::clamp(entriesPerDay, 0, CHVACScheduleDay::kMaxEntries);
    return true;
}

bool CHVACSchedule::Read(CQMMSG& record) {
    m_days.clear();
    int entriesPerDay = 0;
    int dayCount = 0;
    if (!ReadHead(record, entriesPerDay, dayCount)) return false;
    for (int d = 0; d < dayCount; ++d) {
        auto day = std::make_unique<CHVACScheduleDay>(entriesPerDay);
        if (!day->Read(record, entriesPerDay)) return false;
        m_days.push_back(std::move(day));
    }
    return true;
}

void CHVACSchedule::Write(CQMMSG& record) const {
    record.PutInt(m_nID);
    // The clamped count goes out, matching the number of entries each day writes.
    record.PutInt(m_nEntriesPerDay);
    record.PutInt(GetDayCount());
    for (const auto& day : m_days) day->Write(record, m_nEntriesPerDay);
}

CHVACScheduleDay* CHVACSchedule::GetDay(int index) const {
    return index >= 0 && index < GetDayCount() ? m_days[static_cast<std::size_t>(index)].get() : nullptr;
}

int CHVACSchedule::FindDayIndex(int weekday) const {
    const int bit = weekday & 0xFF;
    // Shifting a 32-bit mask by 32 or more is undefined, so such weekdays give the fallback.
    if (bit >= 32) return 0;
    // For mask 0x3E and weekday 3 the shift leaves 7, whose low bit is set, so that day matches.
    for (int i = 0; i < GetDayCount(); ++i)
        if (static_cast<std::uint32_t>(m_days[static_cast<std::size_t>(i)]->m_nDayMask) >> bit & 1) return i;
    return 0;
}
