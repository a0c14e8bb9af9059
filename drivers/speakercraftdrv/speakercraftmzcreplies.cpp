// The frames the MZC controller sends: zone and tuner status, acknowledgements, busy frames,
// preset lists and the peripherals' screens.
#include "drivers/speakercraftdrv/speakercraftkeypad.h"
#include "drivers/speakercraftdrv/speakercraftmzc.h"
#include "drivers/speakercraftdrv/speakercraftmzctuner.h"
#include "varkel/system/system.h"

namespace {
constexpr const char* kSource = "speakercraft";

// Tone levels arrive as two's complement bytes: 0xFC is 252, and 252 - 256 gives -4.
int SignedByte(std::uint8_t value) { return value > 128 ? value - 256 : value; }
}  // namespace

// Expects one whole frame, as TakeBytes cuts it. Returns 0 for a frame whose declared length does
// not fit or whose zone is unknown, and 1 otherwise, even for a type it merely traces.
int CSpeakerCraftMZC::ProcessMessage(const std::uint8_t* frame, int length) {
    if (!frame || length < 3) return 0;
    if (MZCFrame::DeclaredLength(frame, length) != length - 1) return 0;
    const std::uint8_t type = frame[2];
    // With the RSA, an acknowledgement frees the queue for the next frame. Without it, sending is
    // paced by ready bytes instead.
    if (type == 0x95 && m_nRSA == kRSAInstalled) m_queue.Release(0x95);
    // The length byte of 11 is what lets ZoneStatus read up to frame[10] without a check of its
    // own.
    if (type == 0x20 && frame[1] == 11) return ZoneStatus(frame, length);
    if (type == 0x29 && frame[1] >= 8) {
        TunerStatus(frame, length);
    } else if (type == 0x94 || type == 0x93) {
        // Type 0x93 goes to the keypad as well but answers no sent frame, so it releases nothing.
        if (type == 0x94) m_queue.Release(0x94);
        PeripheralFrame(frame, length);
    } else if (type == 0x23) {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        // HasCommand holds back sending while this is set, until a 0x24 frame clears it or kBusyMs
        // has passed.
        m_bBusy = 1;
        m_busyTimer.Restart();
    } else if (type == 0x24) {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        m_bBusy = 0;
    } else if (type == 0x95 && length > 3 && frame[3] == 0x75) {
        PresetList(frame, length);
    } else if (type != 0x95) {
        CDeviceInterface::Trace("UNHANDLED MSG TYPE:%02X D1:%02X SIZE:%d", type, length > 3 ? frame[3] : 0, length);
    }
    return 1;
}

int CSpeakerCraftMZC::ZoneStatus(const std::uint8_t* frame, int) {
    const int index = frame[3];
    CAudioZone* zone = Zone(index);
    if (!zone) return 0;
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (!(frame[5] & 0x02)) {
        if (zone->IsOn()) {
            // The source index is read before the zone is registered off, while the source is
            // still the active one. The rest of an off report is ignored.
            if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
            zone->RegisterIsOn(0, 1);
        }
        return 1;
    }
    const int source = frame[6];
    CDeviceInterface::Trace(". Zone %d, Source: %d", index + 1, source + 1);
    if (source < NInputs()) {
        CAudioSource* input = Source(source);
        // For kSourceHoldMs after a selection, a report that still names the old source must not
        // undo it. The hold covers just the zone last selected.
        const bool held = m_nLastSourceZone == index && m_sourceTimer.Elapsed() < kSourceHoldMs;
        if (input->InputConfigured()) {
            if (input->ID() != zone->ActiveSourceID() && !held) zone->RegisterCurrentSource(input->ID());
        } else if (zone->ActiveSourceID() != -1) {
            zone->RegisterCurrentSource(-1);
        }
    }
    if (!zone->IsOn()) zone->RegisterIsOn(1, 1);
    // The raw device volume decides whether anything changed, and the percentage is what gets
    // registered. During the hold the stored value stays as it was, so the first differing report
    // afterwards is still taken.
    if (m_volumeTimer.Elapsed() > kVolumeHoldMs && frame[10] != zone->m_nLastDeviceVolume) {
        zone->m_nLastDeviceVolume = frame[10];
        zone->RegisterVolume(frame[7]);
    }
    zone->RegisterMute(frame[5] & 0x01);
    // m_bass and m_treble are indexed by zone, so the bound must be tested before ZoneTone is
    // called.
    if (index < kMaxZones && m_toneTimer.Elapsed() > kToneHoldMs) {
        ZoneTone(zone, index, 0, frame[8]);
        ZoneTone(zone, index, 1, frame[9]);
    }
    return 1;
}

void CSpeakerCraftMZC::ZoneTone(CAudioZone* zone, int index, int which, std::uint8_t value) {
    int& cached = (which == 0 ? m_bass : m_treble)[static_cast<std::size_t>(index)];
    const int dB = SignedByte(value);
    if (dB == cached) return;
    // Maps the level to a percentage with 0 in the middle: 4 gives 66, and -4 gives 34.
    zone->SoundAttrib(which, dB * 4 + 50);
    BroadcastZoneSoundAttribs(zone, nullptr);
    cached = dB;
}

// The number is the zero-based one from a frame, while Address() counts from 1. With
// unassignedToo, a tuner that has no controller yet also matches, so it can follow status frames.
CSpeakerCraftMZCTuner* CSpeakerCraftMZC::TunerNumbered(int number, bool unassignedToo) {
    CSystem* system = CSystem::Instance();
    if (!system) return nullptr;
    for (int i = 0; i < system->NAudioTuner(); ++i) {
        auto* tuner = dynamic_cast<CSpeakerCraftMZCTuner*>(system->AudioTuner(i));
        if (!tuner || tuner->Address() != number + 1) continue;
        const int owner = tuner->ControllerID();
        if (owner == CAudioZoneCtlr::ID() || (unassignedToo && owner == kNoController)) return tuner;
    }
    return nullptr;
}

void CSpeakerCraftMZC::TunerStatus(const std::uint8_t* frame, int length) {
    const int t = frame[3];
    // Whole part times 100 plus the second byte: 101 and 10 give 10110, traced as FM 101.10. The
    // first byte alone tells FM from AM.
    const int value = frame[6] * 100 + frame[5];
    CSpeakerCraftMZCTuner* tuner = TunerNumbered(t, true);
    if (frame[6] >= 87 && frame[6] <= 108) {
        CDeviceInterface::Trace(". Tuner %d, FM %.2f", t, value * 0.01);
        if (tuner) tuner->ProcessMessage(frame, length);
    } else if (frame[6] >= 5 && frame[6] <= 17) {
        CDeviceInterface::Trace(". Tuner %d, AM %d", t, value);
        if (tuner) tuner->ProcessMessage(frame, length);
    }
}

void CSpeakerCraftMZC::PeripheralFrame(const std::uint8_t* frame, int length) {
    if (length < 4) return;
    CSystem* system = CSystem::Instance();
    if (!system) return;
    // Keypad addresses are sent offset by 0x30, so 0x31 means address 1.
    const int address = frame[3] - 0x30;
    for (CSystemComponent* component : system->Components()) {
        auto* keypad = dynamic_cast<CSpeakerCraftKeypad*>(component);
        if (keypad && keypad->DeviceNetID() == address && keypad->ControllerID() == CAudioZoneCtlr::ID()) {
            keypad->ProcessMessage(frame, length);
            return;
        }
    }
}

// Sending rests after a list, as the controller needs; the line keeps being read meanwhile.
void CSpeakerCraftMZC::PresetList(const std::uint8_t* frame, int length) {
    if (length >= 8) {
        if (CSpeakerCraftMZCTuner* tuner = TunerNumbered(frame[7], false)) tuner->TakePresetList(frame, length);
    }
    // Taken after the tuner has finished: LoadPresetInfo queues frames while holding the tuner's
    // lock, so taking the two locks in the opposite order here could deadlock.
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_bResting = 1;
    m_restTimer.Restart();
}
