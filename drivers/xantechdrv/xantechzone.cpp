/*
 * Registers the zone's own three events and four commands under its ID, then those of the volume
 * control.
 */
#include "drivers/xantechdrv/xantechzone.h"

#include "varkel/house/eventserver.h"

void CXHDZone::RegisterEventServer() {
    for (int event : {2240, 2241, 2242}) CEventServer::CheckEvent(ID(), event, 10, 0);
    for (int command : {1331, 1332, 1605, 1333}) CEventServer::CheckCommand(ID(), command, 10, 1);
    CVolumeControl::RegisterEventServer();
}
