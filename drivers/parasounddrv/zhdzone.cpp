#include "drivers/parasounddrv/zhdzone.h"

#include "varkel/house/eventserver.h"

namespace {
constexpr int kFamilyAudio = 10;
constexpr int kCommands[] = {1332, 1605, 1333};
}  // namespace

void CZhdZone::RegisterEventServer() {
    for (int event = 2240; event <= 2244; ++event) CEventServer::CheckEvent(ID(), event, kFamilyAudio, 0);
    for (int command : kCommands) CEventServer::CheckCommand(ID(), command, kFamilyAudio, 1);
    CVolumeControl::RegisterEventServer();
}
