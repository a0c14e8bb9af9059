/*
 * Decodes a status reply and words it for the label; a reply cut short after the state leaves the
 * remaining time at 0 and so reads as all zones off.
 */
#include "brevant/pages/irrigation/irrigationstatus.h"

#include "common/qmmsg.h"
#include "common/qmtimespan.h"
#include "common/recordread.h"

bool CIrrigationStatus::Read(CQMMSG* record) {
    if (!ReadInt(record, state)) return false;
    int dropped = 0;
    // The int after the state is read only to step past it.
    if (ReadInt(record, dropped) && ReadInt(record, remaining) && ReadInt(record, rain)) record->GetString(zone);
    return true;
}

CQMString CIrrigationStatus::Text() const {
    if (remaining < 1) return CQMString(rain ? "All Zones Off\nRain Sensor Active" : "All Zones Off", "Irrigation");
    CQMString format("%s Watering\n%s Remaining", "Irrigation");
    CQMString name = zone;
    CQMString duration = CQMTimeSpan::DurationText(remaining);
    CQMString text;
    text.Format(static_cast<const char16_t*>(format), static_cast<const char16_t*>(name),
                static_cast<const char16_t*>(duration));
    return text;
}
