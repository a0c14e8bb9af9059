#pragma once
#include "brevant/pages/irrigation/irrigationobject.h"
#include "common/qmoblist.h"
#include "common/qmstring.h"

class CQMMSG;

// A zone's base run time at one start time; 0 seconds: the zone does not run then.
struct CIrrigationRunTime {
    int startTimeId;
    int seconds;
};

// One zone of one irrigation controller, with one run time per start time, in the order of the
// start-time list as loaded: pair n belongs to the start time of position n.
class CIrrigationZone : public CIrrigationObject {
public:
    // Watchers hear (id, kChanged) after a run-time notification for this zone.
    static constexpr int kChanged = 1;

    CIrrigationZone(int id, const CQMString& name);
    ~CIrrigationZone() override;

    // The zones of an irrigation controller (12029), each with startTimes pairs, appended to
    // zones (which owns them). Loading stops at the first failed read; zones made so far stay.
    // True when all was read.
    static bool LoadZones(int controllerId, int startTimes, CQMObList& zones);
    // The zones of a 12029 reply at its read position.
    static bool ReadZones(CQMMSG* reply, int startTimes, CQMObList& zones);

    void AddRunTime(int startTimeId, int seconds);
    // 0 where there is no pair; writes there are ignored.
    int GetRunTime(int position);
    void SetRunTime(int position, int seconds);
    int GetRunTimeCount() { return m_runTimes.GetCount(); }
    void ClearRunTimes();
    // Stores every pair at the controller; true when it answered.
    bool SendRunTimes();
    void OnMessage(CQMMSG* record) override;

    int GetID() const { return m_nID; }
    const CQMString& GetName() const { return m_strName; }
    int IsDirty() const { return m_bDirty; }
    void SetDirty(int dirty) { m_bDirty = dirty; }

private:
    CIrrigationRunTime* FindStartTime(int startTimeId);

    int m_nID;
    CQMString m_strName;
    CQMObList m_runTimes;  // owned CIrrigationRunTime
    int m_bDirty = 0;
};
