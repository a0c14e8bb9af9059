#pragma once

class CAudioZone;
class CAudioZoneCtlr;

// The zone model the switches share: outputs are zones numbered from 1 and named by the driver's
// format; an output that goes off remembers its source.
namespace avswitch {

// Zones get new ids, logical ids from 1 and their names (a switch that is its own port also puts
// its first zone on every tab); then sources get new ids.
void NameZones(CAudioZoneCtlr& switcher, const char* zoneName, bool onEveryTab);
// The zone's source is remembered when it has one (on reply paths: and is on).
void RememberSource(CAudioZoneCtlr& switcher, CAudioZone* zone, bool replyPath);
// Remembers the source (reply path), then registers the zone off.
void TurnOffWithMemory(CAudioZoneCtlr& switcher, CAudioZone* zone);
// The source as a zone's current source: its id when it exists and is wired up, else none (-1).
int WiredSourceID(const CAudioZoneCtlr& switcher, int sourceIndex);

}  // namespace avswitch
