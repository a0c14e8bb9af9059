#pragma once
#include "brevant/pages/irrigation/irrigationobject.h"
#include "common/qmstring.h"

// One irrigation device of the house, as the controller knows it.
class CIrrigationController : public CIrrigationObject {
public:
    // Watchers hear (id, kChanged) after a watering-day notification for this controller.
    static constexpr int kChanged = 2;

    // Watering-day code: bits 0-3 the mode, bits 16-22 the weekdays (Monday first) of mode 1.
    static constexpr int kModeMask = 0xF;
    static constexpr int kWeekdays = 1;
    static constexpr int kEvenDays = 2;
    static constexpr int kOddDays = 3;
    static constexpr int kEvery2nd = 4;
    static constexpr int kEvery5th = 7;
    static constexpr int kWeekdayShift = 16;
    static constexpr int kEveryWeekday = 0x7F0000;

    CIrrigationController(int id, const CQMString& name, int wateringDays);

    // Stores the watering days at the controller; true when it answered.
    bool SendWateringDays();
    void OnMessage(CQMMSG* record) override;

    int GetID() const { return m_nID; }
    const CQMString& GetName() const { return m_strName; }
    int GetWateringDays() const { return m_nWateringDays; }
    void SetWateringDays(int code) { m_nWateringDays = code; }
    int IsDirty() const { return m_bWateringDaysDirty; }
    void SetDirty(int dirty) { m_bWateringDaysDirty = dirty; }

private:
    int m_nID;
    CQMString m_strName;
    int m_nWateringDays;
    int m_bWateringDaysDirty = 0;
};
