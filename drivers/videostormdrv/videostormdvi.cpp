/*
 * Drives the single output of the digital video switch by turning a source's input id into a route
 * text and queueing it, without a unit prefix, on the shared chain interface. It keeps no power
 * state of its own but asks the interface, whose flag follows the chain's replies. Its poll timer
 * is read by the interface, which picks the client to poll by it; a route or an activated zone
 * makes that poll due.
 */
#include "drivers/videostormdrv/videostormdvi.h"

#include <string>

#include "drivers/videostormdrv/videostorm.h"
#include "drivers/videostormdrv/videostormi.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = ".\\videostormdvi";

// The order matters: the constructor gives the first six entries ids 1 to 6 and the boosted ones
// 11 to 16.
constexpr const char* kSources[] = {"IN 1 (HDMI)",         "IN 2 (HDMI)",         "IN 3 (HDMI)",
                                    "IN 4 (DVI)",          "IN 5 (DVI)",          "IN 6 (DVI)",
                                    "IN 1 (HDMI) Boosted", "IN 2 (HDMI) Boosted", "IN 3 (HDMI) Boosted",
                                    "IN 4 (DVI)  Boosted", "IN 5 (DVI)  Boosted", "IN 6 (DVI)  Boosted"};

// "H0", the input's digit and "D" (or "O" for a boosted input); empty for an input id it lacks.
std::string RouteText(int inputId) {
    // Id 4 gives "H04D", and its boosted twin 14 gives "H04O".
    if (inputId >= 1 && inputId <= 6) return "H0" + std::to_string(inputId) + "D";
    if (inputId >= 11 && inputId <= 16) return "H0" + std::to_string(inputId - 10) + "O";
    return {};
}

}  // namespace

CVideoStormDVI::CVideoStormDVI(CSystemComponentDef* def) : CBusSwitch(def, "HDMI/DVI Output") {
    AddZone(new CAudioZone(this));
    for (int i = 0; i < 12; ++i) {
        auto* source = new CAudioSource;
        source->SetInputName(CQMString(kSources[i]));
        // Index 5 gets id 6 and index 6 gets id 11, which leaves 7 to 10 unused, as RouteText
        // expects.
        source->SetInputID(i < 6 ? i + 1 : i + 5);
        AddSource(source);
    }
    m_nFeatures = 0;
    m_nClientSetting1 = 2;
    SetDeviceNetID(2);
}

void CVideoStormDVI::MakePollDue() { m_pollTimer.SetElapsed(CVideoStorm::kDueNowMs); }

int CVideoStormDVI::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    if (zone != Zone(0)) AssertWrap(kSource, 162);
    if (SourceIndex(source) < 0) return 0;
    const int inputId = source->InputID();
    Trace("SetActiveSource HDMI/DVI output, source idx %d", inputId);
    auto* link = LinkAs<CVideoStormInterface>();
    if (!link) return 0;
    const std::string route = RouteText(inputId);
    // Checked before the power command, so that an id without a route queues nothing at all.
    if (route.empty()) return 0;
    if (!link->PowerFlag()) link->Queue(CVideoStormInterface::kNoUnit, "C4F", CSwitchCommand::kDefaultTimeoutMs, kPowerOnHoldOffMs);
    link->Queue(CVideoStormInterface::kNoUnit, route);
    MakePollDue();
    return 1;
}

int CVideoStormDVI::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 216);
        return 0;
    }
    return command == kCmdZoneOn ? zone->SetDefaultSource() : 0;
}
