// The SliMP3's remote: a learned remote's keys become events, the player's own remote's keys
// the zone's actions, taken on the core's idle pass.
#include "drivers/logitechdrv/playerscreens.h"
#include "drivers/logitechdrv/slimp3.h"

#include <algorithm>

#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/house/eventserver.h"

namespace {

// Sorts the remote codes the pump receives and acts on them in two places. A learned remote's key
// becomes an event at once on the thread that handles the packet. Other codes wait in m_keys until
// OnComponentIdle hands them to HandleKey, which deals with power and brightness itself and passes
// codes through KeyRepeatFilter to the listening zone. m_stateLock guards the queue and key state,
// but is released before the event server or a zone is called.
constexpr std::uint8_t kLearnedRemote = 0xC0;
constexpr std::uint32_t kEventRepeatMs = 500;
constexpr std::size_t kMaxKeys = 100;
constexpr std::uint32_t kKeyGapMs = 300;
constexpr std::uint32_t kKeyRepeatMs = 500;
constexpr int kVolumeStep = 5;
constexpr int kStopPlaylist = 5006;

constexpr std::uint16_t kPowerKey = 0x40BF;
constexpr std::uint16_t kBrightnessKey = 0x04FB;
constexpr std::uint16_t kVolumeDownKey = 0x00FF;
constexpr std::uint16_t kVolumeUpKey = 0x807F;

constexpr int kPowerOnEvent = 2273;
constexpr int kPowerOffEvent = 2274;

// The learned remote's key bytes and their events, 2254 onwards.
constexpr std::uint8_t kLearnedKeys[] = {4, 132, 68, 196, 36, 164, 100, 228, 20, 148, 120, 248};
constexpr int kFirstLearnedEvent = 2254;

int LearnedEvent(std::uint8_t key) {
    // The position in the table sets the event, so reordering entries changes what is raised: the
    // second key gives 2255. 0 means the key is unknown.
    for (std::size_t i = 0; i < sizeof kLearnedKeys; ++i)
        if (kLearnedKeys[i] == key) return kFirstLearnedEvent + static_cast<int>(i);
    return 0;
}

}  // namespace

void CSliMP3::HandleInfrared(const Packet& packet) {
    if (packet.bytes[10] == kLearnedRemote) {
        const std::uint8_t key = packet.bytes[11];
        Trace("IR CODE %X", key);
        const int event = LearnedEvent(key);
        if (!event) return;
        {
            std::lock_guard<std::recursive_mutex> lock(m_stateLock);
            // The timer restarts only with an event that gets through, so a held key raises one
            // about every 500 ms. A different key passes at once.
            if (event == m_nLastEvent && m_eventTimer.Elapsed() < kEventRepeatMs) return;
            m_nLastEvent = event;
            m_eventTimer.Restart();
        }
        CEventServer::RegisterEvent(ID(), event, 0);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    // Bounds the queue if idle passes fail to come: at 100 waiting codes the whole backlog is
    // dropped and the new code starts afresh.
    if (m_keys.size() >= kMaxKeys) m_keys.clear();
    // High byte first, as the key constants are written: bytes 0x40 and 0xBF make 0x40BF.
    m_keys.push_back(static_cast<std::uint16_t>(packet.bytes[10] << 8 | packet.bytes[11]));
}

int CSliMP3::NQueuedKeys() const {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    return static_cast<int>(m_keys.size());
}

void CSliMP3::OnComponentIdle() {
    CAudioSystem::OnComponentIdle();
    for (;;) {
        std::uint16_t code;
        {
            std::lock_guard<std::recursive_mutex> lock(m_stateLock);
            if (m_keys.empty()) return;
            // Codes are taken one at a time so that the lock is free while HandleKey runs and the
            // comm thread can go on queueing.
            code = m_keys.front();
            m_keys.pop_front();
        }
        HandleKey(code);
    }
}

void CSliMP3::HandleKey(std::uint16_t code) {
    if (code == kPowerKey) {
        bool on;
        {
            std::lock_guard<std::recursive_mutex> lock(m_stateLock);
            m_bPower = !m_bPower;
            on = m_bPower;
        }
        CEventServer::RegisterEvent(ID(), on ? kPowerOnEvent : kPowerOffEvent, 0);
        ShowName();
    } else if (code == kBrightnessKey) {
        {
            std::lock_guard<std::recursive_mutex> lock(m_stateLock);
            // Steps through 0, 1, 2, 3 and back to 0.
            m_nBrightness = static_cast<std::uint8_t>((m_nBrightness + 1) % 4);
        }
        ShowName();
    }
    CAudioZone* zone = PlayerScreens::ZoneListeningTo(this);
    if (!zone) {
        // Power and brightness have had their effect above without a zone, so the hint is left out
        // for them.
        if (code != kPowerKey && code != kBrightnessKey)
            Display(CQMString("This player is not selected as the"), CQMString("active source in any zone."));
        return;
    }
    if (!KeyRepeatFilter(code)) return;
    Trace("Processing");
    ZoneKey(zone, code);
}

// A held key repeats the player's code every few tens of ms: the first counts, and then one more
// each 500 ms while the codes keep coming less than 300 ms apart.
bool CSliMP3::KeyRepeatFilter(std::uint16_t code) {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (m_keyGap.Elapsed() > kKeyGapMs) {
        Trace("NewKey or DelayKey");
        // -1 equals no 16-bit code, so after a gap even the same key counts as a new press.
        m_nLastKey = -1;
    }
    // Restarted by refused codes too, so the gap is measured from the last code seen and not from
    // the last one accepted.
    m_keyGap.Restart();
    if (code == m_nLastKey && m_keyRepeat.Elapsed() < kKeyRepeatMs) {
        Trace("TooSoon");
        return false;
    }
    if (code != m_nLastKey) {
        Trace("NewKey");
        m_keyRepeat.Restart();
        m_nLastKey = code;
    }
    return true;
}

void CSliMP3::ZoneKey(CAudioZone* zone, std::uint16_t code) {
    switch (code) {
        case 0x10EF: zone->PlayPressed(1); break;
        case 0x20DF: zone->PausePressed(1); break;
        case 0x38C7: zone->RepeatPressed(1); break;
        case 0x58A7: zone->SearchPressed(1, 1); break;
        case 0x609F: zone->AddPressed(1); break;
        case 0x7887: zone->SearchPressed(1, 0); break;
        case 0x906F: zone->PrevPressed(1); break;
        case 0xB04F: zone->MinusPressed(1); break;
        case 0xD02F: zone->NextPressed(1); break;
        case 0xD827: zone->RandomPressed(1); break;
        case 0xE01F: zone->PlusPressed(1); break;
        case kVolumeDownKey: VolumeKey(-kVolumeStep); break;
        case kVolumeUpKey: VolumeKey(kVolumeStep); break;
        case kPowerKey:
            // HandleKey has already flipped m_bPower when this case runs.
            if (!PowerOn()) {
                MP3Source().PlaylistCommand(kStopPlaylist);
                std::lock_guard<std::recursive_mutex> lock(m_stateLock);
                // HandleKey has shown the name already; the queued code shows it again after the
                // commands ahead of it, such as a stop, which puts up the idle screen.
                m_commands.push_back(kQueueShowName);
            }
            break;
        default: break;
    }
}

void CSliMP3::VolumeKey(int step) {
    // Starts from the target and not the applied level, so quick presses add up before the pump
    // has sent them. The clamp keeps within SetVolume's range: 98 plus 5 gives 100, 3 less 5 gives
    // 0.
    const int level = std::clamp(TargetVolume() + step, 0, 100);
    Display(PlayerScreens::Formatted("Player Volume %d %%", level), CQMString(""));
    // Through the volume part, as the zone would set it.
    CAudioSystem& player = *this;
    player.SetVolume(level);
    CAudioServer::Instance()->SetChanged(1);
}
