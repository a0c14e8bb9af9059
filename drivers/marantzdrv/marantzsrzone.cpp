#include "drivers/marantzdrv/marantzsrzone.h"

#include "varkel/house/eventserver.h"

namespace {

constexpr int kAudioFamily = 10;
constexpr int kFirstEvent = 2240;
constexpr int kLastEvent = 2244;
constexpr int kZoneCommands[] = {1324, 1336, 1325, 1326, 1327, 1328, 1329, 1330, 1338, 1331, 1332, 1605, 1333};
constexpr int kZoneCondition = 3701;

}  // namespace

void CMarantzSRZone::RegisterEventServer() {
    for (int event = kFirstEvent; event <= kLastEvent; ++event) CEventServer::CheckEvent(ID(), event, kAudioFamily, 0);
    for (int command : kZoneCommands) CEventServer::CheckCommand(ID(), command, kAudioFamily, 1);
    CEventServer::CheckCondition(ID(), kZoneCondition, kAudioFamily);
    CVolumeControl::RegisterEventServer();
}
