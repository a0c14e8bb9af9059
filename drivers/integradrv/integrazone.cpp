/*
 * Registers the zone's events, commands and condition with the event server under one family
 * number, then lets the base class add its own; a new id belongs in the matching table above the
 * method.
 */
#include "integrazone.h"

#include "varkel/house/eventserver.h"

namespace {
constexpr int kFamilyAudio = 10;
const int kEvents[] = {2240, 2241, 2242, 2243, 2244};
const int kCommands[] = {1324, 1336, 1325, 1326, 1327, 1328, 1329, 1330, 1338, 1331, 1332, 1605, 1333};
constexpr int kCondition = 3701;
}  // namespace

void CIntegraZone::RegisterEventServer() {
    for (int event : kEvents) CEventServer::CheckEvent(ID(), event, kFamilyAudio, 0);
    for (int command : kCommands) CEventServer::CheckCommand(ID(), command, kFamilyAudio, 1);
    CEventServer::CheckCondition(ID(), kCondition, kFamilyAudio);
    CAudioZone::RegisterEventServer();
}
