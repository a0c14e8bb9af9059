/*
 * Registers the zone's five events, 2240 to 2244, its fourteen commands and one condition under
 * its own ID, then the base zone's registrations.
 */
#include "drivers/speakercraftdrv/speakercraftzone.h"

#include "varkel/house/eventserver.h"

void CSpeakerCraftZone::RegisterEventServer() {
    for (int i = 0; i < 5; ++i) CEventServer::CheckEvent(ID(), 2240 + i, 10, 0);
    for (const int command : {1324, 1336, 1325, 1326, 1327, 1328, 1329, 1330, 1338, 1331, 1332, 1605, 1333, 1335})
        CEventServer::CheckCommand(ID(), command, 10, 1);
    CEventServer::CheckCondition(ID(), 3701, 10);
    CAudioZone::RegisterEventServer();
}
