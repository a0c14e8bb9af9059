#pragma once
#include <memory>
#include <string>
#include <vector>

class CQMMSG;
class CWeekMap;

// Week maps in the record form the panels read (2079) and save (2080), which the saved data
// keep too: count, then per week map its mode mask, periods per day and group count, and per
// group the mask of its weekdays (bit n: weekday n, 0 Sunday) and its periods {start minute,
// value 1 (cool, or the single set point), value 2 (heat, or 0), fan byte, byte 0}. Temperatures
// are hundredths of the scale given.
namespace schedulerecord {

void PutWeekMaps(CQMMSG& record, const std::vector<const CWeekMap*>& maps, int scale);

// Reads week maps into maps (copies of the present ones, in order), checked whole first: no more
// than maps holds, periods per day equal to the map's (or, with adopt, any from 1 to 8, which the
// map takes), groups 1 to 7, times 0-1440, set points within [minimum, maximum], day masks
// within 0x7F. A weekday no mask names keeps its group. On failure maps are unchanged and error
// says why.
bool ReadWeekMaps(CQMMSG& record, int scale, int minimum, int maximum, bool adopt, std::vector<std::unique_ptr<CWeekMap>>& maps,
                  std::string* error);

}  // namespace schedulerecord
