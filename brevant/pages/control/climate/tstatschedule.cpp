#include "brevant/pages/control/climate/tstat.h"

#include <algorithm>

namespace {

constexpr int kTimeStep = 10;     // minutes per step
constexpr int kTimeGap = 60;      // minutes kept from the neighbouring entry
constexpr int kDay = CHVACScheduleDay::kEndOfDay;

}  // namespace

bool CThermostat::HasField(int code) const {
    for (int shift = 0; shift < 32; shift += 8)
        if ((static_cast<std::uint32_t>(m_nFieldLayout) >> shift & 0xFF) == static_cast<std::uint32_t>(code)) return true;
    return false;
}

// The least distance between the two temperature set points of an entry.
int CThermostat::Separation() const { return m_nDisplayCode == 0 || m_nDisplayCode == 2 ? 200 : 100; }

int CThermostat::NormalizeMinutes(std::int64_t minutes) {
    if (minutes < 0) {
        minutes %= kDay;
        if (minutes < 0) minutes += kDay;
    } else if (minutes > kDay) {
        minutes = (minutes - 1) % kDay + 1;
    }
    return static_cast<int>(minutes);
}

// Steps a temperature by the thermostat's step, keeps it on its side of the other set point
// (when the layout shows that one) and within its type's limits.
bool CThermostat::StepSetPoint(int& value, int typeId, int steps, int otherValue, bool upper) {
    const CHVACSetPoint* setPoint = m_setPoints.Find(typeId);
    if (!setPoint) return false;
    std::int64_t v = value + static_cast<std::int64_t>(steps) * m_nStep * 10;
    if (HasField(upper ? kFieldSetPoint2 : kFieldSetPoint1)) {
        const std::int64_t bound = upper ? static_cast<std::int64_t>(otherValue) + Separation()
                                         : static_cast<std::int64_t>(otherValue) - Separation();
        v = upper ? std::max(v, bound) : std::min(v, bound);
    }
    v = std::min<std::int64_t>(v, setPoint->GetMaximum());
    v = std::max<std::int64_t>(v, setPoint->GetMinimum());
    value = static_cast<int>(v);
    return true;
}

bool CThermostat::StepEntryField(CHVACScheduleDay* day, int entry, int code, int steps) {
    if (!day || entry < 0 || entry >= day->m_nEntries) return false;
    m_bSchedulesChanged = 1;
    const auto e = static_cast<std::size_t>(entry);
    switch (code) {
        case kFieldSetPoint1:
            return StepSetPoint(day->m_value1[e], 1, steps, day->m_value2[e], true);
        case kFieldSetPoint2:
            return StepSetPoint(day->m_value2[e], 2, steps, day->m_value1[e], false);
        case kFieldFan: {
            // The position past the last one is a step of its own before the wrap to the first.
            const int n = m_fans.GetCount();
            const int at = m_fans.IndexOf(day->m_fan[e]);
            std::int64_t p = static_cast<std::int64_t>(at < 0 ? n : at) + steps;
            if (p < 0) p = n;
            if (p > n) p = 0;
            day->m_fan[e] = static_cast<int>(p);
            return true;
        }
        case kFieldMode: {
            const int n = m_modes.GetCount();
            if (n == 0) return true;
            std::int64_t p = static_cast<std::int64_t>(m_modes.IndexOf(day->m_value2[e])) + steps;
            if (p >= n) p = 0;
            if (p < 0) p = n - 1;
            day->m_value2[e] = m_modes.GetAt(static_cast<int>(p))->GetID();
            return true;
        }
        case kFieldTime:
            day->m_time[e] = StepTime(*day, entry, steps);
            return true;
        default:
            return true;
    }
}

// Ten minutes a step, at least an hour from the next entry (stepping on) or the previous one
// (stepping back), the day's entries taken round.
int CThermostat::StepTime(const CHVACScheduleDay& day, int entry, int steps) {
    int t = NormalizeMinutes(static_cast<std::int64_t>(day.m_time[entry]) + static_cast<std::int64_t>(steps) * kTimeStep);
    const int n = day.m_nEntries;
    if (n <= 1) return t;
    if (steps > 0) {
        const int next = day.m_time[(entry + 1) % n];
        const int gap = next - t + (next <= t ? kDay : 0);
        if (gap < kTimeGap) t = NormalizeMinutes(next - kTimeGap);
    } else {
        const int previous = day.m_time[(entry + n - 1) % n];
        const int gap = t - previous + (t <= previous ? kDay : 0);
        if (gap < kTimeGap) t = NormalizeMinutes(previous + kTimeGap);
    }
    return t;
}
