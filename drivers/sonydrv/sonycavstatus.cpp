// The receiver's frames: zone status (power, input and, in the long form, mute) and text
// information. Fields are read only where the frame holds them.
#include <string>

#include "drivers/sonydrv/sonycav.h"
#include "drivers/sonydrv/sonycavzone.h"
#include "drivers/sonydrv/sonyhex.h"

namespace {
constexpr std::uint8_t kZoneStatus = 0x93;
constexpr std::uint8_t kTextInfo = 0x95;
constexpr int kStatusLength = 9;        // through the input and volume bytes
constexpr int kStatusMuteLength = 15;   // with the mute bits of offsets 13 and 14
constexpr std::uint8_t kMuteBit = 0x40;
constexpr int kTextMinLength = 10;      // the header, source, item, the end byte 03 and checksum
}  // namespace

void CSonyCAV::ProcessMessage(const std::uint8_t* frame, int length) {
    m_queue.Release();
    Trace("RECV: %s", HexText(frame, length).c_str());
    if (length > 4 && frame[4] == kZoneStatus) {
        OnZoneStatus(frame, length);
    } else if (length >= kTextMinLength && frame[4] == kTextInfo && frame[length - 2] == 0x03) {
        const std::string text(reinterpret_cast<const char*>(frame + 8), static_cast<std::size_t>(length - kTextMinLength));
        Trace(". text: source %d item %d: %s", frame[5], frame[6] << 8 | frame[7], text.c_str());
    }
}

void CSonyCAV::OnZoneStatus(const std::uint8_t* frame, int length) {
    if (length < kStatusLength) return;
    CAudioZone* zone = Zone(frame[5] - 1);
    if (!zone) return;
    const int input = frame[6];
    const int volume = frame[7] & 0x80 ? -(frame[7] & 0x7F) : frame[7];
    Trace(". zone %d input %d volume %d", frame[5], input, volume);
    if (input == 0) {
        const bool guarded = zone->LogicalID() == m_nPoweredOnZone && m_powerOnTimer.Elapsed() <= kPowerOnGuardMs;
        if (zone->IsOn() && !guarded) RegisterOff(zone);
    } else {
        if (!zone->IsOn()) zone->RegisterIsOn(1, 1);
        if (CAudioSource* source = Source(input - 1)) {
            if (source->InputConfigured()) {
                if (source->ID() != zone->ActiveSourceID()) zone->RegisterCurrentSource(source->ID());
            } else if (zone->ActiveSourceID() != -1) {
                zone->RegisterCurrentSource(-1);
            }
        }
    }
    if (length < kStatusMuteLength) return;
    const int muted = (frame[zone == Zone(0) ? 13 : 14] & kMuteBit) ? 1 : 0;
    if (auto* cavZone = dynamic_cast<CSonyCAVZone*>(zone)) cavZone->m_bDeviceMute = muted;
    zone->RegisterMute(muted);
}
