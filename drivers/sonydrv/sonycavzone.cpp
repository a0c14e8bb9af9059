#include "drivers/sonydrv/sonycavzone.h"

#include "varkel/house/eventserver.h"

namespace {
constexpr int kFamilyAudio = 10;
constexpr int kEvents[] = {2240, 2241, 2242};
constexpr int kCommands[] = {1324, 1336, 1331, 1332, 1605, 1333, 1320, 1337, 1321, 1322, 1323, 1335};
}  // namespace

void CSonyCAVZone::RegisterEventServer() {
    for (int event : kEvents) CEventServer::CheckEvent(ID(), event, kFamilyAudio, 0);
    for (int command : kCommands) CEventServer::CheckCommand(ID(), command, kFamilyAudio, 1);
    CVolumeControl::RegisterEventServer();
}
