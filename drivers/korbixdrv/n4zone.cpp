#include "drivers/korbixdrv/n4zone.h"

#include "varkel/house/eventserver.h"

namespace {
constexpr int kEventFamily = 10;
constexpr int kMatrixEvent = 1335;
}

void RegisterBusZoneEvents(CAudioZone& zone, bool matrix) {
    for (int event = 2240; event <= 2244; ++event) CEventServer::CheckEvent(zone.ID(), event, kEventFamily, 0);
    for (int event : {1324, 1336, 1325, 1326, 1327, 1328, 1329, 1330, 1338, 1331, 1332, 1605, 1333})
        CEventServer::CheckEvent(zone.ID(), event, kEventFamily, 1);
    if (matrix) CEventServer::CheckEvent(zone.ID(), kMatrixEvent, kEventFamily, 1);
    CEventServer::CheckCondition(zone.ID(), 3701, kEventFamily);
    zone.CVolumeControl::RegisterEventServer();
}
