#include "drivers/korbixdrv/w3434fzone.h"

#include "drivers/korbixdrv/n4zone.h"

void CW3434FZone::RegisterEventServer() { RegisterBusZoneEvents(*this, true); }
