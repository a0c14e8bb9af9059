/*
 * Reads the lighting tab's entries from a message, in the order in which the fields lie in the
 * record. CLightingAreaList::Read takes the header and then one entry after another, and an entry
 * that turns out to be a group goes on to read its sub-areas. A false result can still leave
 * usable entries behind.
 */
#include "brevant/pages/lighting/lightingarea.h"

#include "common/qmmsg.h"
#include "common/recordread.h"

namespace {
constexpr int kMinAreaBytes = 16;  // id, empty name, flags, share
}  // namespace

// iconName is not copied either and stays empty in the clone.
std::unique_ptr<CLightingArea> CLightingArea::Clone() const {
    auto copy = std::make_unique<CLightingArea>();
    copy->id = id;
    copy->name = name;
    copy->flags = flags;
    copy->share = share;
    return copy;
}

bool CLightingArea::ReadFields(CQMMSG* record) {
    // The order is the record's own. Reading stops at the first missing field, and fields read
    // before it keep their new values.
    if (!record->GetInt(&id) || !record->GetString(name) || !record->GetInt(&flags) || !record->GetInt(&share))
        return false;
    if (IsSchedule()) iconName = CQMString(kScheduleIcon);
    return true;
}

bool CLightingArea::Read(CQMMSG* record) {
    if (!ReadFields(record)) return false;
    return !IsGroup() || ReadSubAreas(record);
}

bool CLightingArea::ReadSubAreas(CQMMSG* record) {
    std::int32_t count = 0;
    if (!record->GetString(iconName) || !record->GetInt(&count)) return false;
    const int room = RecordCount(record, count, kMinAreaBytes);
    for (int i = 0; i < room; ++i) {
        auto sub = std::make_unique<CLightingArea>();
        // Uses ReadFields instead of Read, so a sub-area flagged as a group does not read a
        // further level.
        if (!sub->ReadFields(record)) return false;
        subAreas.push_back(std::move(sub));
    }
    // If the record claims 10 entries but room is 3, the three are kept and the result is false.
    return room == count;
}

int CLightingArea::IndexOfSubArea(std::int32_t areaId) const {
    for (int i = 0; i < static_cast<int>(subAreas.size()); ++i)
        if (subAreas[i]->id == areaId) return i;
    return -1;
}

CLightingArea* CLightingArea::SubAreaAt(int index) const {
    if (index < 0 || index >= static_cast<int>(subAreas.size())) return nullptr;
    return subAreas[index].get();
}

// Appends to areas without clearing it, so reading into a used list adds to the old entries.
bool CLightingAreaList::Read(CQMMSG* reply) {
    reply->ResetRead();
    std::int32_t count = 0;
    if (!reply->GetInt(&options) || !reply->GetInt(&selectedAreaId) || !reply->GetInt(&count)) return false;
    const int room = RecordCount(reply, count, kMinAreaBytes);
    for (int i = 0; i < room; ++i) {
        auto area = std::make_unique<CLightingArea>();
        const bool whole = area->Read(reply);
        // A cut plain entry is dropped, whereas a cut group is first added with what it has, and
        // only then does reading fail.
        if (!whole && !area->IsGroup()) return false;
        areas.push_back(std::move(area));
        if (!whole) return false;
    }
    return room == count;
}
