#include "drivers/korbixdrv/n4zone.h"

#include "varkel/house/eventserver.h"

namespace {
constexpr int kEventFamily = 10;
}

void CN4Zone::RegisterEventServer() {
    for (int event = 2240; event <= 2244; ++event) CEventServer::CheckEvent(ID(), event, kEventFamily, 0);
    for (int event : {1324, 1336, 1325, 1326, 1327, 1328, 1329, 1330, 1338, 1331, 1332, 1605, 1333})
        CEventServer::CheckEvent(ID(), event, kEventFamily, 1);
    CEventServer::CheckCondition(ID(), 3701, kEventFamily);
    CVolumeControl::RegisterEventServer();
}
