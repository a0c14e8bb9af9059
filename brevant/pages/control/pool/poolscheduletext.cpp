/*
 * Turns a day mask and a run time in minutes into the texts shown for them.
 */
#include "brevant/pages/control/pool/poolscheduletext.h"

#include "common/qmtime.h"

CQMString DayMaskText(int mask) {
    // Bits above Sunday are dropped first, so 0x80 reads as "None".
    mask &= 0x7F;
    if (mask == 0) return CQMString("None", nullptr);
    if (mask == 0x7F) return CQMString("Every Day", "Pool Schedule");
    CQMString text;
    for (int day = 0; day < 7; ++day) {
        if (!(mask & (1 << day))) continue;
        CQMString name = DayOfWeekShortName(day);
        text = text + name;
        // Any higher bit left means another day follows: 0x05 gets a comma after day 0 and none
        // after day 2.
        if (mask >> (day + 1)) text += ", ";
    }
    return text;
}

CQMString RunTimeText(int minutes) {
    if (minutes >= 1440) return CQMString("Don't Stop", "Pool");
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    CQMString text;
    if (hours == 0) text.Format("%d Minutes", rest);
    else if (hours == 1) text.Format("1 Hour %d Minutes", rest);
    else text.Format("%d Hours %d Minutes", hours, rest);
    return text;
}
