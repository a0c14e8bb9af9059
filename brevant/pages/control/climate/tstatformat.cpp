/*
 * Turns a thermostat's state and its schedule entries into display text, and looks up names,
 * colours and flags by id. An id missing from its list gives a fallback such as empty text, a dash
 * or -1, not an error. FormatSetPoint and FormatEntryField both send temperatures through
 * FormatValue, so the no-value mark, the scale and the decimals are settled in one place.
 */
#include "brevant/pages/control/climate/tstat.h"

namespace {

// Display codes 2 and 3 show one decimal.
bool ShowsDecimal(int displayCode) { return displayCode == 2 || displayCode == 3; }

template <typename Record>
CQMString NameAt(const CHVACRecordList<Record>& list, int index) {
    const Record* record = list.GetAt(index);
    return record ? record->GetName() : CQMString();
}

template <typename Record>
CQMString NameOfIdOrDash(const CHVACRecordList<Record>& list, int id) {
    const Record* record = list.Find(id);
    return record ? record->GetName() : CQMString("-");
}

// "%d:%02d %s" on the 12-hour clock. 1440, the end of the day, is midnight again.
CQMString TimeText(int minutes) {
    // 780 minutes give hour 13, so PM, then 1:00 PM; 1440 gives hour 0, so 12:00 AM. The suffix is
    // chosen first because the hour no longer tells it after the reduction.
    int hour = minutes / 60 % 24;
    const char* suffix = hour >= 12 ? "PM" : "AM";
    if (hour >= 13) hour -= 12;
    if (hour == 0) hour = 12;
    CQMString text;
    text.Format("%d:%02d %hs", hour, minutes % 60, suffix);
    return text;
}

}  // namespace

CQMString CThermostat::GetModeName(int index) const { return NameAt(m_modes, index); }

int CThermostat::GetModeSetPoints() const {
    const CHVACMode* mode = m_modes.Find(m_nHVACMode);
    return mode ? mode->GetSetPointMask() : 0;
}

CQMString CThermostat::GetFanName(int index) const { return NameAt(m_fans, index); }

// Offline is tested first, so no fan is marked then, even if m_nFanMode still matches an entry.
int CThermostat::GetFanIndex() const { return m_nHVACMode == kModeOffline ? -1 : m_fans.IndexOf(m_nFanMode); }

CQMString CThermostat::GetSetPointName(int typeId) const {
    const CHVACSetPoint* setPoint = m_setPoints.Find(typeId);
    return setPoint ? setPoint->GetName() : CQMString();
}

int CThermostat::GetSetPointColour(int typeId) const {
    const CHVACSetPoint* setPoint = m_setPoints.Find(typeId);
    return setPoint ? setPoint->GetTileColour() : 3;
}

bool CThermostat::IsSetPointPulsed(int typeId) const {
    const CHVACSetPoint* setPoint = m_setPoints.Find(typeId);
    return setPoint && setPoint->GetPulse();
}

CQMString CThermostat::FormatValue(int value, int kind) const {
    if (value == kNoValue) return CQMString("-");
    CQMString text;
    // Percentages are whole numbers, temperatures hundredths of a degree: 7230 shows as 72.3 with
    // display code 2 or 3, otherwise as 72.
    if (ShowsPercent(kind))
        text.Format("%d%%", value);
    else
        text.Format(ShowsDecimal(m_nDisplayCode) ? "%.1f\xB0" : "%.f\xB0", value * 0.01);
    return text;
}

CQMString CThermostat::FormatSetPoint(int typeId) const {
    const CHVACSetPoint* setPoint = m_setPoints.Find(typeId);
    if (!setPoint) return CQMString();
    return FormatValue(setPoint->GetValue(), typeId == 4 || typeId == 8 ? 2 : 1);
}

CQMString CThermostat::FormatEntryField(const CHVACScheduleDay* day, int entry, int code) const {
    if (!day || entry < 0 || entry >= day->m_nEntries) return CQMString();
    const auto e = static_cast<std::size_t>(entry);
    switch (code) {
        case kFieldSetPoint1: return FormatValue(day->m_value1[e], 1);
        case kFieldSetPoint2: return FormatValue(day->m_value2[e], 1);
        case kFieldFan: return NameOfIdOrDash(m_fans, day->m_fan[e]);
        // In a layout with a mode field, m_value2 holds a mode id instead of the second
        // temperature.
        case kFieldMode: return NameOfIdOrDash(m_modes, day->m_value2[e]);
        case kFieldTime: return TimeText(day->m_time[e]);
        default: return CQMString();
    }
}
