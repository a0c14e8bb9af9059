#pragma once
#include <vector>

#include "brevant/ui/columnlistwnd.h"
#include "common/qmstring.h"

class CQMMSG;

// One zone of the manual zone list.
struct CManualZoneItem {
    static constexpr int kMaxSeconds = 8000;
    static constexpr int kStepSeconds = 60;

    // Id, name, running seconds and manual-mode run time, as 12044 carries them.
    bool Read(CQMMSG* record);
    // A countdown of a running zone is no change: only whether it runs counts.
    bool operator==(const CManualZoneItem& other) const;

    int id = 0;
    CQMString name;
    int running = 0;  // 0 idle; else the seconds it was started with
    int manualSeconds = 0;
};

// The zones of a 12044 reply at its read position (past its first int); false when it cannot be
// read whole.
bool ReadManualZones(CQMMSG* record, std::vector<CManualZoneItem>& zones);

// A row of the list, usable only while the irrigation is in "Manual".
class CManualZoneRow : public CColumnListRow {
public:
    CManualZoneRow(int index, const CManualZoneItem& zone) : CColumnListRow(index, 2), zone(zone) {}
    CManualZoneItem zone;
    int enabled = 0;
};

// The zone table: rows of CManualZoneRow that only an enabled row can be chosen in.
class CManualZoneList : public CColumnListWnd {
public:
    using CColumnListWnd::CColumnListWnd;
    int IsItemSelectable(CListItem* item) override;
    int IsItemHittable(CListItem* item) override { return IsItemSelectable(item); }
    CManualZoneRow* GetZoneRow(int index) const { return static_cast<CManualZoneRow*>(GetItemAt(index)); }
};
