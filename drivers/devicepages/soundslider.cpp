#include "drivers/devicepages/soundslider.h"

#include <algorithm>

#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"

void SendSoundAttrib(CAudioZone& zone, int attribute, int value) {
    CAudioZoneCtlr* controller = zone.Controller();
    if (!controller) return;
    if (attribute >= kFirstListenModeAttribute && attribute <= kLastListenModeAttribute) {
        controller->ExecuteListenMode(nullptr, &zone, attribute - kFirstListenModeAttribute, value);
        return;
    }
    if (!controller->AdjustSound(&zone, attribute, value)) return;
    zone.SoundAttrib(attribute, value);
    controller->BroadcastZoneSoundAttribs(&zone, nullptr);
    controller->m_bSoundAttribsChanged = 1;
}

void CSoundSliderRamp::Start(Direction direction, int shown) {
    m_nDirection = direction;
    m_rampTimer.Restart();
    m_nRampStart = shown;
    m_bSent = false;
}

std::optional<int> CSoundSliderRamp::Tick(CAudioZone* zone, int shown, bool busy) {
    if (m_nDirection == kIdle) {
        if (m_refreshTimer.Elapsed() < kRefreshMs) return std::nullopt;
        m_refreshTimer.Restart();
        return zone ? zone->SoundAttrib(m_nAttribute) : 0;
    }
    const int steps = static_cast<int>(std::min<std::uint32_t>(m_rampTimer.Elapsed() / kStepMs, 100));
    const int value = m_nDirection == kUp ? std::min(100, m_nRampStart + steps) : std::max(0, m_nRampStart - steps);
    if (value == shown || (m_bSent && busy)) return std::nullopt;
    m_bSent = true;
    if (zone) SendSoundAttrib(*zone, m_nAttribute, value);
    return value;
}
