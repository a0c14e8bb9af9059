#include "drivers/sunfiredrv/sunfirezone.h"

#include <initializer_list>

#include "varkel/house/eventserver.h"

namespace {

constexpr int kAudioFamily = 10;
constexpr int kFirstEvent = 2240;
constexpr int kLastEvent = 2244;
constexpr int kMainZoneLogicalId = 1;
constexpr int kMainZoneCommand = 1335;
constexpr int kZoneCondition = 3701;
constexpr std::initializer_list<int> kZoneCommands = {1324, 1336, 1325, 1326, 1327, 1328, 1329,
                                                      1330, 1338, 1331, 1332, 1605, 1333};
// The first generation's menu keys, after the common commands.
constexpr std::initializer_list<int> kMenuCommands = {1484, 1466, 1467, 1464, 1465, 1462, 1468};

void RegisterZone(CAudioZone& zone, bool menuKeys) {
    for (int event = kFirstEvent; event <= kLastEvent; ++event) CEventServer::CheckEvent(zone.ID(), event, kAudioFamily, 0);
    for (int command : kZoneCommands) CEventServer::CheckCommand(zone.ID(), command, kAudioFamily, 1);
    if (menuKeys)
        for (int command : kMenuCommands) CEventServer::CheckCommand(zone.ID(), command, kAudioFamily, 1);
    if (zone.LogicalID() == kMainZoneLogicalId) CEventServer::CheckCommand(zone.ID(), kMainZoneCommand, kAudioFamily, 1);
}

}  // namespace

void CSunfireZone::RegisterEventServer() {
    RegisterZone(*this, true);
    CVolumeControl::RegisterEventServer();
}

void CSunfire401Zone::RegisterEventServer() {
    RegisterZone(*this, false);
    CEventServer::CheckCondition(ID(), kZoneCondition, kAudioFamily);
    CVolumeControl::RegisterEventServer();
}
