#include "drivers/logitechdrv/playerscreens.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "common/qmtime.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace PlayerScreens {

CQMString Formatted(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return CQMString(text);
}

void ClockLines(CQMString* date, CQMString* time) {
    CQMTime now;
    now.GetPresentTime();
    const std::string day = NarrowText(now.DayOfWeekText());
    const std::string month = NarrowText(now.MonthText());
    const std::string half = NarrowText(now.AMPMText());
    *date = Formatted("%s, %s %d %d", day.c_str(), month.c_str(), now.Day(), now.Year());
    *time = Formatted("%d:%02d:%02d %s", now.Hour12(), now.Minute(), now.Second(), half.c_str());
}

CQMString CurrentTemperature() {
    return CHVACServer::HasOutsideTemp() ? Formatted("Current Temp: %d", CHVACServer::OutsideTempScale()) : CQMString("Temp Not Available");
}

CAudioZone* ZoneListeningTo(const CSystemComponent* player) {
    CSystem* system = CSystem::Instance();
    for (int i = 0; system && i < system->NAudioZoneCtlr(); ++i) {
        CAudioZoneCtlr* controller = system->AudioZoneCtlr(i);
        for (int z = 0; controller && z < controller->NZones(); ++z)
            if (CAudioZone* zone = controller->Zone(z); zone && zone->ActiveMP3() == player) return zone;
    }
    return nullptr;
}

}  // namespace PlayerScreens
