#include "drivers/bkdrv/bkct610zone.h"

#include "varkel/house/eventserver.h"

namespace {
constexpr int kAudioFamily = 10;
constexpr int kZoneCommands[] = {1324, 1336, 1325, 1326, 1327, 1328, 1329, 1330, 1338, 1331, 1332, 1605, 1333, 1334};
}  // namespace

void CBKCT610Zone::RegisterEventServer() {
    for (int i = 0; i < 5; ++i) CEventServer::CheckEvent(ID(), 2240 + i, kAudioFamily, 0);
    for (int command : kZoneCommands) CEventServer::CheckCommand(ID(), command, kAudioFamily, 1);
    CAudioZone::RegisterEventServer();
}
