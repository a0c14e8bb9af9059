/*
 * Clears a zone's core page together with its keypad menu, and registers the zone's events,
 * commands and condition with CEventServer under family 10 before the volume control registers its
 * own.
 */
#include "drivers/nilesdrv/nileszone.h"

#include "varkel/house/eventserver.h"

namespace {
constexpr int kAudioFamily = 10;
constexpr int kCommands[] = {1324, 1336, 1325, 1326, 1327, 1328, 1329, 1330, 1338, 1414, 1413, 1331, 1332, 1605, 1333};
constexpr int kZoneCondition = 3701;
}  // namespace

CNilesZone::~CNilesZone() = default;

void CNilesZone::ClearKeypad() {
    CAudioZone::ClearKeypad();
    // Null until the zone first needs the menu.
    if (m_pKeypad) m_pKeypad->Clear();
}

void CNilesZone::RegisterEventServer() {
    for (int event = 2240; event <= 2244; ++event) CEventServer::CheckEvent(ID(), event, kAudioFamily, 0);
    for (int command : kCommands) CEventServer::CheckCommand(ID(), command, kAudioFamily, 1);
    CEventServer::CheckCondition(ID(), kZoneCondition, kAudioFamily);
    CVolumeControl::RegisterEventServer();
}
