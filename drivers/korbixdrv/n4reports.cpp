// The chassis' reports: zone status, sense inputs and audio detection, as records of one bus
// message each judged by its first byte.
#include <algorithm>
#include <cstring>

#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/n4.h"
#include "drivers/korbixdrv/senseinputs.h"
#include "drivers/korbixdrv/n4volume.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr const char* kSource = "n4reports";
constexpr int kSenseInputsPerChassis = 12;
constexpr int kStatusBytes = 6, kSenseBytes = 2, kAudioDetectBytes = 5, kSkippedBytes = 2;
constexpr int kFirstAudioDetect = 100;
constexpr int kSourceNameChars = 16;

// The length of the record a first byte starts.
int RecordLength(std::uint8_t first) {
    if (first >= 0xA0 && first <= 0xBF) return kSkippedBytes;
    if (first >= 0x80 && first <= 0x9F) return kStatusBytes;
    if (first >= 0xC0 && first <= 0xCF) return kSenseBytes;
    if (first >= 0xD0 && first <= 0xDF) return kAudioDetectBytes;
    return 1;
}

}  // namespace

void CN4::HandleBusMessage(const std::uint8_t* bytes, int n, bool queued, int chassis) {
    if (queued || !bytes) return;
    CKorbixI* bus = Bus();
    if (bus && bus->IsSubAddressQueued(kCommandSub)) {
        m_powerTimer.Restart();
        return;
    }
    const bool zonesCount = m_powerTimer.Elapsed() >= kPowerQuietMs;
    int senseChassis = kNoSense;
    for (int at = 0; at < n;) {
        const std::uint8_t first = bytes[at];
        const int length = RecordLength(first);
        if (at + length > n) break;
        const std::uint8_t* record = bytes + at;
        at += length;
        if (length == kSenseBytes && first >= 0xC0) HandleSense(record, &senseChassis);
        else if (length == kAudioDetectBytes) HandleAudioDetect(record, senseChassis);
        else if (length == kStatusBytes && zonesCount) HandleZoneStatus(record, chassis);
    }
}

void CN4::HandleSense(const std::uint8_t* record, int* senseChassis) {
    const int k = record[0] & 3;
    *senseChassis = k;
    if (!m_pSenseInputs || m_lastSense[static_cast<std::size_t>(k)] == record[1]) return;
    m_lastSense[static_cast<std::size_t>(k)] = record[1];
    for (int i = 0; i < kZonesPerChassis; ++i) m_pSenseInputs->SetInput(kSenseInputsPerChassis * k + i, (record[1] >> i) & 1);
}

void CN4::HandleAudioDetect(const std::uint8_t* record, int senseChassis) {
    if (senseChassis != 0 || !m_pSenseInputs) return;
    if (m_bAudioDetectSeen && std::memcmp(m_lastAudioDetect.data(), record, m_lastAudioDetect.size()) == 0) return;
    std::memcpy(m_lastAudioDetect.data(), record, m_lastAudioDetect.size());
    m_bAudioDetectSeen = true;
    for (int i = 0; i < 3; ++i) {
        m_pSenseInputs->SetInput(kFirstAudioDetect + i, (record[1] >> (4 + i)) & 1);
        m_pSenseInputs->SetInput(kFirstAudioDetect + 3 + i, (record[2] >> (4 + i)) & 1);
    }
    for (int i = 0; i < 2; ++i) m_pSenseInputs->SetInput(kFirstAudioDetect + 6 + i, (record[3] >> (4 + i)) & 1);
}

void CN4::HandleZoneStatus(const std::uint8_t* record, int chassis) {
    if (m_holdOffTimer.Elapsed() < static_cast<std::uint32_t>(std::max(m_nHoldOffMs, 0))) return;
    if (!QMLockFast(kSource, __LINE__)) return;
    TakeZoneStatus(record, chassis);
    QMUnlock();
}

void CN4::TakeZoneStatus(const std::uint8_t* b, int chassis) {
    const int z = (b[0] & 0x1F) - 1;
    // A zone the type does not have is refused as well as one beyond the largest type.
    if (z < 0 || z >= std::min(NZones(), kMaxZones)) {
        if (TraceOn()) Trace("WARNING: Received Zone Status for Zone Index %d", z);
        return;
    }
    CQMTimer& status = m_statusTimers[static_cast<std::size_t>(z)];
    if (status.Elapsed() < kStatusQuietMs) return;
    status.Restart();
    CAudioZone* zone = Zone(z);

    // b. The source: 0 off, 1-6 the first six, 7 one of the last two (or off) by byte 2.
    int source = -1;
    const int s = b[1] & 7;
    if (s >= 1 && s <= 6) source = s - 1;
    else if (s == 7 && (b[2] & 7) != 0) source = (b[2] & 7) + 5;
    std::uint8_t& pending = m_turnOnPending[static_cast<std::size_t>(z)];
    if (source < 0) {
        pending = 0;
        zone->RegisterIsOn(0, 0);
    } else {
        if (pending == 1) pending = 2;
        else if (pending == 2) pending = 0;
        CAudioSource* reported = Source(source);
        if (pending == 0 && reported) zone->RegisterSourceIsOn(reported->ID());
    }

    // c. The volume, unless it stands for the volume the zone has or one was just sent.
    const int attenuation = b[3] & 0x3F;
    const int maximum = std::max(zone->MaxVolume(), 1);
    const int volume = std::min(N4Scale::AttenuationToPercent(attenuation) * 100 / maximum, 100);
    if ((100 - zone->RegisteredVolume() * maximum / 100) * 48 / 100 != attenuation &&
        m_volumeTimers[static_cast<std::size_t>(z)].Elapsed() > kVolumeQuietMs) {
        zone->RegisterVolume(volume);
        zone->RegisterMute(0);
    }
    // d. Mute.
    zone->RegisterMute(zone->IsOn() ? (b[1] & 0x10) : 0);

    // e. Tone (only by two raw steps or more), loudness, whole-house mode and do-not-disturb.
    bool changed = false;
    const auto setAttribute = [&](int attribute, int value) {
        if (zone->SoundAttrib(attribute) == value) return;
        zone->SoundAttrib(attribute, value);
        changed = true;
    };
    const auto setTone = [&](int attribute, int raw) {
        if (std::abs(raw - N4Scale::PercentToTone(zone->SoundAttrib(attribute))) >= 2) setAttribute(attribute, N4Scale::ToneToPercent(raw));
    };
    const int treble = b[4] & 0x1F, bass = b[5] & 0x1F;
    setTone(1, treble);
    setTone(0, bass);
    setAttribute(2, (b[2] >> 3) & 1);
    setAttribute(3, (b[2] >> 6) & 1);
    setAttribute(4, (b[1] >> 5) & 1);

    if (TraceOn()) {
        CAudioSource* shown = source >= 0 ? Source(source) : nullptr;
        const std::string name = shown ? NarrowText(SourceName(shown)).substr(0, kSourceNameChars) : "OFF";
        Trace("CH:%d ZN:%02d SRC:%s MT:%d VOL:%03d TRE:%03d BAS:%03d LD:%d WHM:%d DND:%d", chassis, z + 1, name.c_str(),
              (b[1] & 0x10) ? 1 : 0, volume, N4Scale::ToneToPercent(treble), N4Scale::ToneToPercent(bass), (b[2] >> 3) & 1,
              (b[2] >> 6) & 1, (b[1] >> 5) & 1);
    }
    if (changed) BroadcastZoneSoundAttribs(zone, nullptr);
}
