// The player's remote: its codes come on the control connection and are handled on the core's
// idle pass: learned keys as events, power and brightness, and the zone's keys.
#include <algorithm>

#include "drivers/logitechdrv/playerscreens.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/house/eventserver.h"

namespace {

// Infrared codes wait in m_keys until the idle pass takes them out, drops the repeats that come
// too soon and acts on the rest. A code becomes an event, a change of power or brightness, or a
// press on the zone that listens to this player. Anything the player itself must do goes through
// the command queue or the display queue instead of being sent from here.
constexpr const char* kSource = "squeezeboxkeys";
constexpr std::uint32_t kKeyMs = 500;
constexpr int kVolumeStep = 5;
constexpr int kStopPlaylist = 5006;

constexpr std::uint16_t kPowerKey = 0x40BF;
constexpr std::uint16_t kBrightnessKey = 0x04FB;
constexpr std::uint16_t kVolumeDownKey = 0x00FF;
constexpr std::uint16_t kVolumeUpKey = 0x807F;
constexpr int kPowerOnEvent = 2273;
constexpr int kPowerOffEvent = 2274;

// The ten keys that raise the events 2254 onwards.
constexpr std::uint16_t kEventKeys[] = {0x9867, 0xF00F, 0x08F7, 0x8877, 0x48B7, 0xC837, 0x28D7, 0xA857, 0x6897, 0xE817};
constexpr int kFirstKeyEvent = 2254;

}  // namespace

void CSqueezeBox::OnComponentIdle() {
    CAudioSystem::OnComponentIdle();
    for (;;) {
        std::uint16_t code;
        {
            CQMCriticalLock lock(*this, kSource, __LINE__);
            if (m_keys.empty()) return;
            // The code is copied out and the lock released before it is handled, since handling
            // calls into the event server and the zone.
            code = m_keys.front();
            m_keys.pop_front();
        }
        HandleIRKey(code);
    }
}

// A held key repeats its code: the first press counts, and then one each time the key has been
// held for more than 500 ms, as long as the codes come less than 500 ms apart.
bool CSqueezeBox::KeyRepeatFilter(std::uint16_t code) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // A gap of more than 500 ms ends the press, so the same key then counts as new. The times are
    // taken when a code is handled, not when it arrived.
    if (m_lastKey.Elapsed() > kKeyMs) {
        Trace("NewKey or DelayKey");
        m_nLastKey = 0;
    }
    // Restarted for rejected codes too; otherwise a held key would look like a new press after 500
    // ms.
    m_lastKey.Restart();
    if (code != m_nLastKey) {
        Trace("NewKey");
        m_keyStart.Restart();
        m_nLastKey = code;
        return true;
    }
    // m_keyStart is not restarted by a repeat, so once 500 ms have passed the following codes get
    // through: with one every 100 ms, those at 0, 500, 600 and 700 count.
    if (m_keyStart.Elapsed() < kKeyMs) {
        Trace("TooSoon");
        return false;
    }
    Trace("Repeat Key at %ld msec", static_cast<long>(m_keyStart.Elapsed()));
    return true;
}

void CSqueezeBox::HandleIRKey(std::uint16_t code) {
    if (!KeyRepeatFilter(code)) return;
    if (const auto* key = std::find(std::begin(kEventKeys), std::end(kEventKeys), code); key != std::end(kEventKeys)) {
        // The event follows from the place in the table, so the order of kEventKeys matters:
        // 0x08F7 at index 2 raises 2254 + 2 = 2256.
        CEventServer::RegisterEvent(ID(), kFirstKeyEvent + static_cast<int>(key - std::begin(kEventKeys)), 0);
        return;
    }
    if (code == kPowerKey) {
        bool on;
        int brightness;
        {
            CQMCriticalLock lock(*this, kSource, __LINE__);
            m_bPower = !m_bPower;
            on = m_bPower;
            brightness = m_nBrightness;
        }
        CEventServer::RegisterEvent(ID(), on ? kPowerOnEvent : kPowerOffEvent, 0);
        if (on) {
            // Brightness codes 15 to 18 share the command queue with the other commands; this one
            // goes in ahead of the animation.
            QueueCommand(brightness);
            QueueCommand(kQueueAnimation);
        } else {
            QueueCommand(kQueueDisplayOff);
        }
    } else if (code == kBrightnessKey) {
        int brightness;
        {
            CQMCriticalLock lock(*this, kSource, __LINE__);
            // Steps through 15, 16, 17 and 18 and back to 15; 14, the off code, is not reached by
            // this key.
            m_nBrightness = m_nBrightness >= 18 ? 15 : m_nBrightness + 1;
            brightness = m_nBrightness;
        }
        QueueCommand(brightness);
    }
    // Power and brightness keys come here as well, because ZoneKey has its own work for power off.
    // They are left out of the message below, as they have already had their effect without a
    // zone.
    CAudioZone* zone = PlayerScreens::ZoneListeningTo(this);
    if (!zone) {
        if (code != kPowerKey && code != kBrightnessKey)
            Display(CQMString("This player is not selected as the"), CQMString("active source in any zone."));
        return;
    }
    Trace("Processing");
    ZoneKey(zone, code);
}

void CSqueezeBox::ZoneKey(CAudioZone* zone, std::uint16_t code) {
    const int n = m_nType == kGraphicType ? 3 : 1;
    switch (code) {
        case 0x10EF: zone->PlayPressed(n); break;
        case 0x20DF: zone->PausePressed(n); break;
        case 0x906F: zone->PrevPressed(n); break;
        case 0xD02F: zone->NextPressed(n); break;
        case 0xE01F: zone->PlusPressed(n); break;
        case 0xB04F: zone->MinusPressed(n); break;
        case 0x38C7: zone->RepeatPressed(1); break;
        case 0xD827: zone->RandomPressed(1); break;
        case 0x609F: zone->AddPressed(1); break;
        case 0x7887: zone->SearchPressed(1, 0); break;
        case 0x58A7: zone->SearchPressed(1, 1); break;
        case kPowerKey:
            // HandleIRKey has already toggled the power, so off here means this press switched it
            // off, and the music stops with it.
            if (!PowerOn()) {
                MP3Source().PlaylistCommand(kStopPlaylist);
                QueueCommand(kQueueDisplayOff);
            }
            break;
        case kVolumeDownKey: VolumeKey(-kVolumeStep); break;
        case kVolumeUpKey: VolumeKey(kVolumeStep); break;
        default: break;
    }
}

void CSqueezeBox::VolumeKey(int step) {
    // Steps from the requested volume and stays within 0 to 100: 98 + 5 gives 100 and 3 - 5 gives
    // 0.
    const int level = std::clamp(RequestedVolume() + step, 0, 100);
    Display(PlayerScreens::Formatted("Player Volume %d %%", level), CQMString(""));
    // The call through the base reference is still virtual and runs this class's SetVolume.
    CAudioSystem& player = *this;
    player.SetVolume(level);
    CAudioServer::Instance()->SetChanged(1);
}
