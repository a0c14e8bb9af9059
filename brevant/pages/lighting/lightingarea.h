#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmstring.h"

class CQMMSG;

// One entry of the lighting tab as the controller lists it: a plain area, an area with its own
// layout page, a group of sub-areas, or the schedule entry.
class CLightingArea {
public:
    static constexpr int kGroup = 0x400000;     // the whole flags word, not a bit
    static constexpr int kSchedule = 0x800000;  // the whole flags word, not a bit
    static constexpr int kHasLayout = 0x40;
    static constexpr const char* kScheduleIcon = "MAIN\\96PT\\SIDEBAR\\SCHEDULE";

    std::int32_t id = 0;
    CQMString name;
    std::int32_t flags = 0;
    std::int32_t share = 100;
    CQMString iconName;
    std::vector<std::unique_ptr<CLightingArea>> subAreas;

    bool IsGroup() const { return flags == kGroup; }
    bool IsSchedule() const { return flags == kSchedule; }
    // Subscription kind: 2 group, 1 layout area, 0 plain area.
    int Kind() const { return IsGroup() ? 2 : (flags & kHasLayout) ? 1 : 0; }

    // Same id, name, flags and share; no sub-areas.
    std::unique_ptr<CLightingArea> Clone() const;
    // Reads id, name, flags and share, and a group's sub-areas; false when the record ends first.
    bool Read(CQMMSG* record);
    // The group's icon name, count and sub-area records, appended; false when they end early
    // (the sub-areas complete by then stay).
    bool ReadSubAreas(CQMMSG* record);
    // The sub-area's list position, else -1.
    int IndexOfSubArea(std::int32_t areaId) const;
    // Null outside 0..count-1.
    CLightingArea* SubAreaAt(int index) const;

private:
    bool ReadFields(CQMMSG* record);
};

// The lighting tab's contents as the controller answers for them.
struct CLightingAreaList {
    std::int32_t options = 0;
    std::int32_t selectedAreaId = 0;
    std::vector<std::unique_ptr<CLightingArea>> areas;

    // The areas whole before any cut (a group cut short keeps the sub-areas it had); false when
    // the reply ends early.
    bool Read(CQMMSG* reply);
};
