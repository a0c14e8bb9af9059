#pragma once
#include "brevant/core/scheduletime.h"
#include "brevant/pages/irrigation/irrigationobject.h"

// One start time of the irrigation schedule; one list of them serves every controller and zone.
// Zone run times are addressed by the position the start time had in the list as loaded, which
// stays when the list is sorted.
class CIrrigationStartTime : public CScheduleTime, public CIrrigationObject {
public:
    // Watchers hear (id, kChanged) after a notification for this start time.
    static constexpr int kChanged = 4;

    CIrrigationStartTime(int id, int position, const CQMString& name, int kind, int minutes);

    // Called after every step of Adjust: stores kind and minutes at the controller.
    void OnChanged() override { Commit(); }
    bool Commit();
    // A kind picked on the panel, with its minutes; Commit stores them.
    void Set(int kind, int minutes) {
        m_nKind = kind;
        m_nValue = minutes;
    }
    // Takes kind and minutes; the effective minute waits until the tab resolves the list again.
    void OnMessage(CQMMSG* record) override;

    int GetID() const { return m_nID; }
    int GetPosition() const { return m_nPosition; }

private:
    int m_nID;
    int m_nPosition;
};
