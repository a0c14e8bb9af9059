#include "drivers/russounddrv/cav66zone.h"

#include "varkel/house/eventserver.h"

namespace {
constexpr int kAudioFamily = 10;
constexpr int kCommands[] = {1320, 1321, 1337, 1322, 1323, 1324, 1336, 1325, 1326,
                             1327, 1328, 1329, 1330, 1338, 1331, 1332, 1605, 1333};
constexpr int kZoneCondition = 3701;
}  // namespace

CCAV66Zone::~CCAV66Zone() = default;

void CCAV66Zone::RegisterEventServer() {
    for (int event = 2240; event <= 2244; ++event) CEventServer::CheckEvent(ID(), event, kAudioFamily, 0);
    for (int command : kCommands) CEventServer::CheckCommand(ID(), command, kAudioFamily, 1);
    CEventServer::CheckCondition(ID(), kZoneCondition, kAudioFamily);
    CVolumeControl::RegisterEventServer();
}

void CCAV66Zone::Activate() {
    m_bActivated = 1;
    m_activationTimer.SetElapsed(kActivationLeadMs);
}
