#pragma once

class CAudioZoneCtlr;

// What a controller's Install gives its zones and inputs before the core's: each a new id, the
// zones the names "Zone n" and the inputs the configuration names "Source n" (1-based).
void NameZonesAndSources(CAudioZoneCtlr& controller);
