// The 7100's replies "code value FF" turned into zone state.
#include <algorithm>

#include "drivers/parasounddrv/parasound7100.h"
#include "varkel/runtime/traceserver.h"

namespace {

// The value by which the device reports each input, in the inputs' order.
constexpr std::uint8_t kReportedInputs[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x40};

// Gives the source index for a reported value, or -1 for an unknown one: 0x40 is at position 10,
// Analog 7.1.
int InputOfReport(int value) {
    const auto* end = std::end(kReportedInputs);
    const auto* at = std::find(std::begin(kReportedInputs), end, value);
    return at == end ? -1 : static_cast<int>(at - std::begin(kReportedInputs));
}

}  // namespace

void CParasound7100::ProcessMessage(const std::uint8_t* bytes, int count) {
    if (!bytes || count < 2) return;
    if (TraceOn()) Trace("receive Parasound MSG: %s", static_cast<const char*>(CTraceServer::HEXString(bytes, count)));
    const int value = bytes[1];
    switch (bytes[0]) {
        // Inverse of the scale in SetZoneVolume: 10 gives 0 %, 13 gives 6 % and 14 gives 8 %.
        // Values under 10 come out negative.
        case 0xE1: OnVolume(0, value <= 13 ? 2 * value - 20 : value - 6); break;
        case 0xE8: OnVolume(1, value - 10); break;
        case 0xE2: OnMute(0, value); break;
        case 0xE9: OnMute(1, value); break;
        case 0xE5: OnPower(0, value); break;
        case 0xF8: OnPower(1, value); break;
        case 0xE3: OnInput(0, value); break;
        case 0xE6: OnInput(1, value); break;
        case 0xF3: OnTone(0, value); break;
        case 0xF2: OnTone(1, value); break;
        default: break;
    }
}

// The device's low volume values map below 0 %; the core takes 0-100 only.
void CParasound7100::OnVolume(int zone, int percent) {
    // One timer serves both zones, so a volume command to either holds back the replies of both. A
    // held reply is dropped, not kept for later.
    if (m_volumeTimer.Elapsed() <= kVolumeHoldMs) return;
    Zone(zone)->RegisterVolume(std::clamp(percent, 0, 100));
}

void CParasound7100::OnMute(int zone, int value) {
    // Holds what the device reported, not what was queued; SetZoneVolume compares it with the
    // zone's own mute state.
    m_deviceMute[zone] = value;
    Zone(zone)->RegisterMute(value);
}

void CParasound7100::OnPower(int zone, int value) {
    CAudioZone* target = Zone(zone);
    if (value == 1) {
        Trace(zone == 0 ? ". Power: On" : ". Power Zone2: ON");
        target->RegisterIsOn(1, 1);
        return;
    }
    Trace(zone == 0 ? ". Power: Standby" : ". Power Zone2: OFF");
    // Done before the zone is registered off, and only if it was on, so a repeated standby reply
    // leaves the saved index alone.
    if (target->IsOn()) RememberSource(target);
    target->RegisterIsOn(0, 1);
}

void CParasound7100::OnInput(int zone, int value) {
    const int index = InputOfReport(value);
    CAudioSource* source = index >= 0 ? Source(index) : nullptr;
    if (m_sourceTimer.Elapsed() >= kPendingRepliesMs) {
        ClearPending();
    } else if (zone == m_nPendingZone && source && source->InputID() == m_nPendingKey) {
        Trace(". >> Power On, Source Selected");
        Zone(zone)->SourceChangeBusy(0);
        ClearPending();
    }
    // Both branches above reset the pending zone to -1, so this stops just a non-matching report
    // within the 5 s. If SAT was chosen for an off zone 2, E6 01 (DVD) is ignored here, while E6
    // 02 clears the selection and is registered.
    if (zone == m_nPendingZone) return;
    Zone(zone)->RegisterCurrentSource(source && source->InputConfigured() ? source->ID() : -1);
}
