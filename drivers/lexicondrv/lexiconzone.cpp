/*
 * Registers a zone's events 2240 to 2244 and its twelve commands under the audio family, then runs
 * the volume control's own registration.
 */
#include "drivers/lexicondrv/lexiconzone.h"

#include "varkel/house/eventserver.h"

namespace {
constexpr int kFamilyAudio = 10;
constexpr int kCommands[] = {1324, 1336, 1325, 1326, 1327, 1328, 1329, 1330, 1338, 1332, 1605, 1333};
}  // namespace

void CLexiconZone::RegisterEventServer() {
    for (int event = 2240; event <= 2244; ++event) CEventServer::CheckEvent(ID(), event, kFamilyAudio, 0);
    for (int command : kCommands) CEventServer::CheckCommand(ID(), command, kFamilyAudio, 1);
    CVolumeControl::RegisterEventServer();
}
