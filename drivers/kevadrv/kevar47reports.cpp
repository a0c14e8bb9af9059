// The receiving half of the zone controller: the status poll, the report lines the link hands
// back, the raw zone-status records of "QRY" and the keypad lines seen on the bus.
#include <cstdlib>
#include <cstring>

#include "drivers/kevadrv/kevafields.h"
#include "drivers/kevadrv/kevai.h"
#include "drivers/kevadrv/kevar47.h"
#include "drivers/kevadrv/kevatext.h"
#include "drivers/kevadrv/r47io.h"
#include "drivers/kevadrv/r47zone.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/io/iopoint.h"
#include "varkel/system/system.h"

namespace {

constexpr int kRecordBytes = 6;

// The trace shows letters, digits and a few marks; anything else (raw record bytes) as ".".
std::string Printable(const CQMString& line) {
    std::string text = KevaBytes(line);
    for (char& c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // The test for '\0' is needed because strchr also finds the terminator of its string and
        // would let a zero byte through.
        if (!letter && (c == '\0' || !std::strchr("!%,./?\\", c))) c = '.';
    }
    return text;
}

}  // namespace

void CKEVAR47::OnComponentIdle() {
    Poll();
    CAudioZoneCtlr::OnComponentIdle();
}

// The first idle pass polls at once; afterwards a poll follows 2000 ms of quiet on the link.
void CKEVAR47::Poll() {
    CKEVAInterface* link = CKEVAInterface::Of(*this);
    // Waiting priority commands hold back even a requested poll, so that operations go first. A
    // request overrides only the timer and the normal queue.
    if (!link || link->NPriorityCommands() > 0) return;
    if (!m_bPollRequest && (m_pollTimer.Elapsed() <= kPollMs || link->NNormalCommands() > 0)) return;
    // Four queries per chassis, so a controller with two chassis queues eight lines.
    for (int n = 1; n <= m_nChassis; ++n)
        for (const char* keyword : {"QRY", "ASD", "VSD", "STI"}) QueueNormal(KevaFormat("%s,%d?\r", keyword, n));
    m_bPollRequest = 0;
    m_pollTimer.Restart();
}

void CKEVAR47::ProcessReply(const CQMString& line) {
    Trace("RECV: %s", Printable(line).c_str());
    const CKEVAFields f(line);
    // Field 1 is a zone number only for some keywords; for QRY, ASD, VSD and STI it is the chassis
    // and for SRCNAM the source, so those branches do not use zone.
    CAudioZone* zone = Zone(f.Number(1) - 1);
    const std::string& key = f.Text(0);
    if (key == "PWR") {
        ProcessPower(f, zone);
    } else if (key == "SRC" || key == "AUD") {
        ProcessSource(f, zone);
    } else if (key == "CPN") {
        Trace(". Component Video= %c, zone %d", f.Text(2).empty() ? ' ' : f.Text(2)[0], f.Number(1));
    } else if (key == "VID1") {
        Trace(". Video_1= %d, zone %d", f.Number(2), f.Number(1));
    } else if (key == "VOL") {
        ProcessVolume(f, zone);
    } else if (key == "BAS") {
        ProcessTone(f, zone, 0);
    } else if (key == "TRE") {
        ProcessTone(f, zone, 1);
    } else if (key == "QRY") {
        ProcessQuery(line, f);
    } else if (key == "SRCNAM") {
        ProcessSourceName(f);
    } else if (key == "BAL") {
        if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    } else if (key == "ASD" || key == "VSD" || key == "STI") {
        // The bases are the ones CreateSenseInputs gave its points.
        ProcessSense(f, key == "ASD" ? 0x30000 : key == "VSD" ? 0x20000 : 0x10000);
    }
}

void CKEVAR47::ProcessPower(const CKEVAFields& f, CAudioZone* zone) {
    const int value = f.Number(2);
    if (value == 0) Trace(". Power OFF, zone %d", f.Number(1));
    if (value == 1) Trace(". Power ON, zone %d", f.Number(1));
    if (!zone) {
        AssertWrap("kevar47", 4053);
        return;
    }
    zone->RegisterIsOn(value != 0, 0);
}

// An "AUD" report of "A/V..." means the zone follows the video matrix: its audio source is asked
// for again. A "SRC" report of that form has no number and reads as no source.
void CKEVAR47::ProcessSource(const CKEVAFields& f, CAudioZone* zone) {
    const int n = f.Number(1);
    if (f.Text(0) == "AUD" && KevaText(f.Text(2)).Left(3).CompareNoCase("A/V") == 0) {
        Trace("Zone in Matrix Mode");
        QueueNormal(KevaFormat("AUD,%d?\r", n));
        return;
    }
    if (!zone) return;
    const int value = f.Number(2);
    if (value == 0) {
        Trace(". Source= None, zone %d", n);
        zone->RegisterIsOn(0, 0);
        return;
    }
    Trace(". Source= %d, zone %d", value, n);
    int index = value - 1;
    // Any R47 source number above 12 means the zone's own local source: 13 reported for zone 3
    // gives index 14.
    if (IsR47() && index >= 12) index = 12 + n - 1;
    CAudioSource* source = Source(index);
    if (!source) {
        AssertWrap("kevar47", 4102);
        zone->RegisterIsOn(0, 0);
        return;
    }
    zone->RegisterCurrentSource(source->ID());
}

void CKEVAR47::ProcessVolume(const CKEVAFields& f, CAudioZone* zone) {
    if (!zone) {
        AssertWrap("kevar47", 4124);
        return;
    }
    zone->RegisterVolume(f.Number(2));
    // Keeping the step as well stops the next status record with the same step from replacing this
    // volume with a rounded one.
    zone->m_nDeviceStep = VolumeStep(f.Number(2));
}

void CKEVAR47::ProcessTone(const CKEVAFields& f, CAudioZone* zone, int attribute) {
    const int dB = f.Number(2);
    // On an R47, -18 dB becomes 0, 0 dB becomes 50 and +18 dB becomes 100.
    const int position = IsR47() ? (dB + 18) * 100 / 36 : dB * 8 + 50;
    Trace(attribute == 0 ? ". Base %d (db:%d), zone %d" : ". Treble %d (db:%d), zone %d", position, dB, f.Number(1));
    if (!zone) return;
    zone->SoundAttrib(attribute, position);
    BroadcastZoneSoundAttribs(zone, nullptr);
}

void CKEVAR47::ProcessQuery(const CQMString& line, const CKEVAFields& f) {
    const std::string bytes = KevaBytes(line);
    // The records are cut out by position after the second comma, not taken from the parsed
    // fields, because a raw record byte may itself have the value of a comma.
    const std::size_t first = bytes.find(',');
    const std::size_t second = first == std::string::npos ? first : bytes.find(',', first + 1);
    if (second == std::string::npos || second + 1 < 6) {
        AssertWrap("kevar47", 4215);
        return;
    }
    const std::string data = bytes.substr(second + 1);
    // Eight records of six bytes make 48 on an R47, six make 36 on an R39.
    if (static_cast<int>(data.size()) != ZonesPerChassis() * kRecordBytes) {
        Trace("WARNING: Bad QRY Data");
        return;
    }
    const int chassis = f.Number(1) - 1;
    const auto* records = reinterpret_cast<const std::uint8_t*>(data.data());
    // A record out of its place means the report is not what it claims (a frame cut short and
    // merged with the next): none of it is believed.
    for (int k = 0; k < ZonesPerChassis(); ++k) {
        // On an R39 the first record of chassis 2 must name zone index 6. All records are checked
        // before the first is applied, so a bad report changes nothing.
        if (ZoneOfRecord(records + k * kRecordBytes) != chassis * ZonesPerChassis() + k) {
            Trace("WARNING: Zone Index doesn't match");
            return;
        }
    }
    for (int k = 0; k < ZonesPerChassis(); ++k) ProcessZoneStatus(chassis, k, records + k * kRecordBytes);
}

int CKEVAR47::ZoneOfRecord(const std::uint8_t* bytes) {
    // Five bits cannot hold 32, so zone 32 arrives as 0: 1 gives index 0, 31 gives 30 and 0 gives
    // 31.
    const int number = bytes[0] & 0x1F;
    return (number == 0 ? 32 : number) - 1;
}

void CKEVAR47::ProcessZoneStatus(int chassis, int record, const std::uint8_t* bytes) {
    const int z = ZoneOfRecord(bytes);
    CR47Zone* zone = R47Zone(z);
    if (!zone) {
        Trace("NULL Zone: Chassis %d, Zone %d", chassis, record);
        return;
    }
    const int code = bytes[1] & 7;
    if (code == 0) {
        zone->RegisterIsOn(0, 0);
    } else {
        // Codes 1 to 6 are the first six sources. Code 7 continues in the low bits of byte 2: 1
        // there gives index 6 and 7 gives 12, which on an R47 stands for the zone's local source.
        int index = code < 7 ? code - 1 : 5 + (bytes[2] & 7);
        if (IsR47() && index >= 12) index = 12 + z;
        CAudioSource* source = Source(index);
        zone->RegisterSourceIsOn(source ? source->ID() : -1);
    }
    // Must follow the power and source step above, because it reads the on state just registered;
    // a zone that is off is registered as not muted.
    zone->RegisterMute(zone->IsOn() && (bytes[1] & 0x10) ? 1 : 0);

    const int step = bytes[3] & 0x3F;
    // An unchanged step is skipped so that rounding does not shift the registered volume. A
    // changed one waits until the volume timer has passed 800 ms; m_nDeviceStep stays as it was
    // until then, so a later poll still sees the difference.
    if (step != zone->m_nDeviceStep && zone->m_volumeTimer.Elapsed() > kVolumeHoldMs) {
        zone->m_nDeviceStep = step;
        // Step 12 is 75 percent of full output; with a maximum volume of 80 that registers as 75 /
        // 0.8, cut to 93. A maximum of 0 is taken as 1 to avoid dividing by zero.
        const int percent = (48 - step) * 100 / 48;
        const int maxVolume = zone->MaxVolume() ? zone->MaxVolume() : 1;
        zone->RegisterVolume(static_cast<int>(percent / (maxVolume * 0.01)));
    }

    bool changed = false;
    // Notes whether any value really differs, so that at most one broadcast follows for the whole
    // record.
    auto set = [&](int attribute, int value) {
        changed = changed || zone->SoundAttrib(attribute) != value;
        zone->SoundAttrib(attribute, value);
    };
    const int tolerance = IsR47() ? 0 : 1;
    const int treble = bytes[4] - 4;
    // The comparison is made in device steps, not in positions: a raw 16 is step 12, which matches
    // positions 50 to 54, so a position of 54 is not pulled back to 50. An R39 may also be one
    // step off.
    if (std::abs(treble - zone->SoundAttrib(1) * 24 / 100) > tolerance) set(1, treble * 100 / 24);
    const int bass = (bytes[5] & 0x1F) - 4;
    if (std::abs(bass - zone->SoundAttrib(0) * 24 / 100) > tolerance) set(0, bass * 100 / 24);
    set(2, (bytes[2] & (IsR47() ? 0x10 : 0x08)) ? 1 : 0);
    set(3, (bytes[2] & 0x40) ? 1 : 0);
    set(4, (bytes[1] & 0x20) ? 1 : 0);
    if (changed) BroadcastZoneSoundAttribs(zone, nullptr);
}

void CKEVAR47::ProcessSense(const CKEVAFields& f, int base) {
    CR47Input* inputs = SenseInputs();
    if (!inputs) return;
    const std::string& states = f.Text(2);
    const int chassis = f.Number(1) - 1;
    // Character i is the state of input i: the third character of an ASD report for chassis 2 sets
    // point 0x30102. Anything but '1' counts as off, and ids without a point are skipped.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (CIOPoint* point = inputs->IOByDeviceID(base + chassis * 0x100 + static_cast<int>(i)))
            point->SetState(states[i] == '1' ? 1 : 0);
}

void CKEVAR47::ProcessSourceName(const CKEVAFields& f) {
    CAudioSource* source = Source(f.Number(1) - 1);
    if (!source) return;
    RepairSourceName(source);
    source->SetDisplayName(CleanName(KevaText(f.Text(2))));
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

void CKEVAR47::ProcessPeerLine(const CQMString& line) {
    const CKEVAFields f(line);
    CAudioZone* zone = Zone(f.Number(1) - 1);
    // Only registers what a keypad has already done on the bus; nothing is sent to the device from
    // here.
    if (f.Text(0) != "KEY" || !zone) return;
    const int code = f.Number(2);
    if (code == 1) {
        zone->RegisterIsOn(0, 0);
    } else if (code == 36 || code == 37) {
        int volume = zone->RegisteredVolume() + (code == 37 ? 1 : -1);
        // Held within 0 to 100, so a key pressed at either end leaves the volume where it is.
        volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
        zone->RegisterVolume(volume);
        zone->m_nDeviceStep = VolumeStep(volume);
    } else if (code >= 48 && code <= 59) {
        // Codes 48 to 59 select source indexes 0 to 11, which leaves out the R47 local sources.
        if (CAudioSource* source = Source(code - 48)) zone->RegisterSourceIsOn(source->ID());
    }
}
