#pragma once
#include <cstdint>

#include "common/qmstring.h"

// When a lighting or irrigation schedule event starts: at a clock minute, or at an offset in
// minutes from sunrise or sunset. The schedule events of those pages derive from it.
class CScheduleTime {
public:
    static constexpr int kSunrise = 0;
    static constexpr int kSunset = 1;
    static constexpr int kClock = 2;
    static constexpr int kMinutesPerDay = 1440;
    static constexpr int kMaxOffset = 720;

    CScheduleTime(const CQMString& name, int kind, int value);
    virtual ~CScheduleTime() = default;

    // Called by a notified Adjust.
    virtual void OnChanged() {}

    void ComputeEffective(int sunriseMinutes, int sunsetMinutes);
    void Adjust(int deltaMinutes, int notify);
    void Clamp();

    // The upper-case localised word of a kind.
    static CQMString KindName(int kind);
    CQMString GetKindName() const { return KindName(m_nKind); }
    // The offset as the pages show it: "(+) 1:30", or with the kind's word "SUNSET -45m".
    CQMString FormatOffset(int withName) const;

    const CQMString& GetName() const { return m_strName; }
    int GetKind() const { return m_nKind; }
    int GetValue() const { return m_nValue; }
    int GetEffectiveMinutes() const { return m_nEffectiveMinutes; }
    bool IsChanged() const { return m_bChanged; }
    void ClearChanged() { m_bChanged = false; }

protected:
    CQMString m_strName;
    int m_nKind;
    int m_nValue;  // offset (-720..720), or minute of the day for the clock kind
    int m_nEffectiveMinutes;
    bool m_bChanged = true;
};
