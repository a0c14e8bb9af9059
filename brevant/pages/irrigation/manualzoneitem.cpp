/*
 * Reads the manual zone list from a reply, compares zones so that the window can tell a change
 * from a countdown, and limits selection to enabled rows.
 */
#include "brevant/pages/irrigation/manualzoneitem.h"

#include "brevant/pages/irrigation/irrigationmessages.h"
#include "common/qmmsg.h"
#include "common/recordread.h"

namespace {

constexpr int kZoneBytes = 4 + irrigation::kMinStringBytes + 4 + 4;

}  // namespace

bool CManualZoneItem::Read(CQMMSG* record) {
    return ReadInt(record, id) && record->GetString(name) && ReadInt(record, running) && ReadInt(record, manualSeconds);
}

bool CManualZoneItem::operator==(const CManualZoneItem& other) const {
    // Running 300 against 240 is equal, 300 against 0 is not.
    return id == other.id && name == other.name && (running != 0) == (other.running != 0) &&
           manualSeconds == other.manualSeconds;
}

bool ReadManualZones(CQMMSG* record, std::vector<CManualZoneItem>& zones) {
    int count = 0;
    if (!ReadInt(record, count)) return false;
    const int wanted = count > 0 ? count : 0;
    count = RecordCount(record, count, kZoneBytes);
    // Refused before the vector is touched; a zone that fails later leaves it partly filled.
    if (count != wanted) return false;
    zones.resize(static_cast<std::size_t>(count));
    for (CManualZoneItem& zone : zones)
        if (!zone.Read(record)) return false;
    return true;
}

int CManualZoneList::IsItemSelectable(CListItem* item) {
    auto* row = static_cast<CManualZoneRow*>(item);
    return row && row->enabled;
}
