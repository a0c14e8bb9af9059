#include "varkel/audio/zonepowercommand.h"

#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"

int ApplyZonePowerCommand(CAudioZone& zone, int command, const std::function<void(int on)>& sendPower) {
    if (command == CAudioZoneCtlr::kCmdZoneOn) {
        if (zone.SetDefaultSource()) return 1;
        sendPower(1);
        zone.RegisterIsOn(1, 1);
        return 1;
    }
    if (command == CAudioZoneCtlr::kCmdZoneOff) {
        sendPower(0);
        zone.RegisterIsOn(0, 1);
        return 1;
    }
    return 0;
}
