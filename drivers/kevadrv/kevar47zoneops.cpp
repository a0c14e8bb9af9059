// The zone operations of the zone controller: each registers the state it expects and queues the
// device lines (or a procedure for the exchanges that need answers at once).
#include "common/qmoblist.h"
#include "drivers/kevadrv/kevacommand.h"
#include "drivers/kevadrv/kevai.h"
#include "drivers/kevadrv/kevar47.h"
#include "drivers/kevadrv/kevatext.h"
#include "drivers/kevadrv/r47proc.h"
#include "drivers/kevadrv/r47zone.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/eventmapoption.h"

// Places one device line on the link's priority list, and returns false with nothing queued when
// there is no link. SetZoneVolume passes its zone index as key, the same number it hands to
// RemovePriorityCommands; the key has to be set before the command is added.
bool CKEVAR47::Queue(const CQMString& text, int expectsReply, int key) {
    CKEVAInterface* link = CKEVAInterface::Of(*this);
    if (!link) return false;
    auto* command = new CKEVACommand(text, m_prefix, expectsReply, 0);
    command->m_nKey = key;
    link->AddPriorityCommand(command);
    return true;
}

// Goes to the link's ordinary list instead of the priority one, with a reply expected and no key
// set.
bool CKEVAR47::QueueNormal(const CQMString& text) {
    CKEVAInterface* link = CKEVAInterface::Of(*this);
    if (!link) return false;
    link->AddCommand(new CKEVACommand(text, m_prefix, 1, 0));
    return true;
}

// Acts on a zone that is still off, so callers run it before they register the zone as on. The
// maximum is applied before the minimum, so the minimum wins if the two cross. With limits 10 and
// 40, a registered volume of 60 becomes 40 and one of 5 becomes 10.
void CKEVAR47::ClampTurnOnVolume(CAudioZone* zone) {
    if (!zone || zone->IsOn()) return;
    if (zone->RegisteredVolume() > zone->m_nMaxVolTurnOn) zone->RegisterVolume(zone->m_nMaxVolTurnOn);
    if (zone->RegisteredVolume() < zone->m_nMinVolTurnOn) zone->RegisterVolume(zone->m_nMinVolTurnOn);
}

int CKEVAR47::SetZoneVolume(CAudioZone* zone, int volume) {
    const int z = ZoneIndex(zone);
    CKEVAInterface* link = CKEVAInterface::Of(*this);
    if (z < 0 || !zone->IsOn() || !link) return 0;
    CR47Zone* r47 = R47Zone(z);
    // The request is a percentage of the zone's maximum: with a maximum of 80, volume 50 becomes
    // 40. VolumeStep then gives step 29 on the R47 and 28 on the R39.
    const int scaled = static_cast<int>(zone->MaxVolume() * 0.01 * volume);
    const int step = VolumeStep(scaled);
    // The direction compares the unscaled request with the registered volume, so the zone's
    // maximum plays no part in it.
    const bool up = volume > zone->RegisteredVolume();
    Trace(up ? "SetZoneVolume zone %d, vol: %d (%d)(%d)  UP" : "SetZoneVolume zone %d, vol: %d (%d)(%d)  DOWN", z + 1,
          volume, scaled, step);
    // A repeat of the volume just queued keeps that command; removing it first would lose both.
    if (scaled == r47->m_nLastScaledVolume && r47->m_volumeTimer.Elapsed() < kVolumeRepeatMs) return 1;
    // A newer volume supersedes the zone's queued ones.
    link->RemovePriorityCommands(z);
    // Raising the volume of a muted zone also unmutes it, with the mute line queued ahead of the
    // volume line. Lowering the volume leaves the mute in place.
    if (up && zone->MuteState()) {
        zone->RegisterMute(0);
        Queue(KevaFormat("MUT,%02d,%d\r", z + 1, 0), 1);
    }
    // The line carries the scaled volume, not the step. It expects no reply and is keyed by zone,
    // so the next volume for this zone can replace it while it is still waiting.
    Queue(KevaFormat("VOL,%d,%d\r", z + 1, scaled), 0, z);
    // The step is kept on the zone, while the scaled volume and the restarted timer feed the
    // repeat test above on the next call.
    zone->m_nDeviceStep = step;
    r47->m_nLastScaledVolume = scaled;
    r47->m_volumeTimer.Restart();
    return 1;
}

// A zone that is off is refused. A nonzero mute is sent as 1, and the zone's registered mute state
// is not changed here.
int CKEVAR47::SetMute(CAudioZone* zone, int mute) {
    const int z = ZoneIndex(zone);
    if (z < 0 || !zone->IsOn()) return 0;
    return Queue(KevaFormat("MUT,%02d,%d\r", z + 1, mute ? 1 : 0), 1) ? 1 : 0;
}

// Values outside the model's limits are refused, not clamped. The field is three characters wide
// with the sign counted in: 5 goes out as 005 and -5 as -05.
int CKEVAR47::SetBass(CAudioZone* zone, int dB) {
    const int z = ZoneIndex(zone);
    if (z < 0 || dB < BassMin() || dB > BassMax()) return 0;
    return Queue(KevaFormat("BAS,%d,%03d\r", z + 1, dB), 1) ? 1 : 0;
}

int CKEVAR47::SetTreble(CAudioZone* zone, int dB) {
    const int z = ZoneIndex(zone);
    if (z < 0 || dB < TrebleMin() || dB > TrebleMax()) return 0;
    return Queue(KevaFormat("TRE,%d,%03d\r", z + 1, dB), 1) ? 1 : 0;
}

// Maps a slider position of 0 to 100 onto -18 to 18 on the R47 and -6 to 6 otherwise, in whole
// numbers. Position 50 gives 0 on both, and position 25 gives -9 or -3. Kind 1 is treble and 0 is
// bass.
int CKEVAR47::AdjustSound(CAudioZone* zone, int kind, int position) {
    const int z = ZoneIndex(zone);
    if (z < 0 || (kind != 0 && kind != 1)) return 0;
    const int value = IsR47() ? position * 36 / 100 - 18 : position * 12 / 100 - 6;
    if (kind == 1) Trace("\nAdjust Treble %d (db:%d)", position, value);
    const char* keyword = kind == 1 ? "TRE" : "BAS";
    // Both forms give a sign and two digits: -9 becomes -09, 9 becomes +09 and 0 becomes +00.
    const CQMString text = value < 0 ? KevaFormat("%s,%d,%03d\r", keyword, z + 1, value)
                                     : KevaFormat("%s,%d,+%02d\r", keyword, z + 1, value);
    return Queue(text, 1) ? 1 : 0;
}

int CKEVAR47::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int z = ZoneIndex(zone);
    int i = SourceIndex(source);
    if (z < 0 || i < 0) return 0;
    Trace("\nSetActiveSource zone %d source idx %d", z + 1, i + 1);
    // This must precede RegisterSourceIsOn, because the clamp skips a zone that is already on.
    ClampTurnOnVolume(zone);
    zone->RegisterSourceIsOn(source->ID());
    // The device numbers a zone's own local input 13, whichever zone it is.
    if (IsR47() && i > 11) i = 12;
    CKEVAInterface* link = CKEVAInterface::Of(*this);
    if (!link) return 0;
    link->AddProc(new CR47SetSourceProc(this, zone, i));
    if (IsR47())
        for (const char* keyword : {"CPN", "VID1", "VID2"}) Queue(KevaFormat("%s,%d,0\r", keyword, z + 1), 1);
    return 1;
}

// Mute toggling is left to the zone's active volume control, if it has one. Switching on first
// tries the zone's default source; if that succeeds, no power procedure is added. Commands other
// than these three return 0.
int CKEVAR47::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap("kevar47", 2437);
        return 0;
    }
    if (command == kCmdMuteToggle) return zone->ActiveVolumeControl() ? zone->ActiveVolumeControl()->ToggleMute() : 0;
    if (command == kCmdZoneOn && zone->SetDefaultSource()) return 1;
    if (command != kCmdZoneOn && command != kCmdZoneOff) return 0;
    CKEVAInterface* link = CKEVAInterface::Of(*this);
    if (!link) return 0;
    const int on = command == kCmdZoneOn ? 1 : 0;
    // The turn-on limits must be applied while the zone still counts as off, hence before
    // RegisterIsOn.
    if (on) ClampTurnOnVolume(zone);
    link->AddProc(new CR47PowerProc(this, zone, on));
    zone->RegisterIsOn(on, 1);
    return 1;
}

// The zones are registered as off even without a link; the return value tells whether the
// procedure was handed over.
int CKEVAR47::TurnOffAllZones() {
    CKEVAInterface* link = CKEVAInterface::Of(*this);
    if (link) link->AddProc(new CR47AllOffProc(this));
    for (int z = 0; z < NZones(); ++z) Zone(z)->RegisterIsOn(0, 0);
    return link ? 1 : 0;
}

int CKEVAR47::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    if (category < 0 || category > 2) {
        AssertWrap("kevar47", 2553);
        return 0;
    }
    // The base class runs first, so its effects stand even when no device line follows because the
    // mode or the zone index is missing.
    CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option);
    CModeCategory* mode = ModeCategory(category);
    const int z = ZoneIndex(zone);
    if (!mode || z < 0) return 0;
    // The category indexes this table, which the range check at the top keeps within 0 to 2. The
    // line carries the mode's byte for the option, not the option number itself.
    const char* keywords[] = {IsR47() ? "DRC" : "LUD", "WHM", "DND"};
    return Queue(KevaFormat("%s,%d,%d\r", keywords[category], z + 1, mode->OptionBYTE(option)), 1) ? 1 : 0;
}

// The order of the names must match the numbers ExecuteGlobalCommand acts on.
CQMString CKEVAR47::GlobalCommandName(int n) {
    static const char* const kNames[] = {"All Zones Off", "Page Off",     "Page On",        "Page Toggle",
                                         "Doorbell Off",  "Doorbell On", "Doorbell Toggle"};
    return n >= 0 && n <= 6 ? kNames[n] : "ERROR";
}

int CKEVAR47::ExecuteGlobalCommand(int n) {
    if (!CKEVAInterface::Of(*this) || n < 0 || n > 6) return 0;
    if (n == 0) {
        TurnOffAllZones();
        return 1;
    }
    // Paging takes a chassis argument on the R39; 0, 1, 2 are off, on and toggle.
    const int value = (n - 1) % 3;
    // Commands 1 to 3 are paging and 4 to 6 the doorbell. Command 3 gives value 2, sent as PG,2 on
    // the R47 and PG,0,2 otherwise; command 5 gives value 1, sent as DB,1.
    Queue(n <= 3 ? KevaFormat(IsR47() ? "PG,%d\r" : "PG,0,%d\r", value) : KevaFormat("DB,%d\r", value), 0);
    return 1;
}

// The option values are a code that ExecuteInOutRoute takes apart again, so the two must change
// together. Off the R47, inputs are 0 to 8 and outputs count on from 9 across all chassis.
void CKEVAR47::LoadInOutRoutingOptions(CQMObList* inputs, CQMObList* outputs) {
    if (!inputs || !outputs) return;
    if (!IsR47()) {
        inputs->AddTail(new CEventMapOption("Input Mute", 0));
        for (int i = 1; i <= 8; ++i) inputs->AddTail(new CEventMapOption(KevaFormat("Input %d", i), i));
        int value = 9;
        for (int n = 1; n <= m_nChassis; ++n)
            for (int k = 1; k <= ZonesPerChassis(); ++k)
                outputs->AddTail(new CEventMapOption(KevaFormat("Output %d < C%d >", k, n), value++));
        return;
    }
    for (int n = 1; n <= m_nChassis; ++n) {
        for (int i = 1; i <= 16; ++i) inputs->AddTail(new CEventMapOption(KevaFormat("Input %d", i), 0x1000 + i - 1));
        for (char c = 'A'; c <= 'E'; ++c)
            inputs->AddTail(new CEventMapOption(KevaFormat("Input %c", c), 0x2000 + (c - 'A')));
        // An output value holds its kind in the high bits, the chassis less one in bits 8 to 11
        // and the index in the low byte. Output 3 of chassis 2 is 0x1102.
        const int chassis = (n - 1) * 0x100;
        for (int o = 1; o <= 16; ++o)
            outputs->AddTail(new CEventMapOption(KevaFormat("Output %d < C%d >", o, n), 0x1000 + chassis + o - 1));
        for (char c = 'A'; c <= 'E'; ++c)
            outputs->AddTail(new CEventMapOption(KevaFormat("Output %c < C%d >", c, n), 0x2000 + chassis + (c - 'A')));
    }
}

int CKEVAR47::ExecuteInOutRoute(int input, int output) {
    if (!IsR47()) {
        if (input < 0 || input > 8 || output < 9 || output - 9 >= NZones()) {
            Trace("> Error: In Out mismatch");
            AssertWrap("kevar47", 2778);
            return 0;
        }
        // Outputs start at 9, so value 9 is zone 1 and value 15 is zone 7.
        return Queue(KevaFormat("VID,%02d,%d\r", output - 8, input), 1) ? 1 : 0;
    }
    // The chassis comes from the output value alone. Output 0x2102 with input 0x2000 gives chassis
    // 2, output C and input A, sent as COR,2,CA with the output first.
    const int chassis = ((output >> 8) & 0xF) + 1;
    const int in = input & 0xFF;
    const int out = output & 0xFF;
    if (output & 0x2000) {
        if (!(input & 0x2000)) {
            Trace("ERROR: Input is not video source");
            return 0;
        }
        const bool queued = Queue(KevaFormat("COR,%d,%c%c\r", chassis, 'A' + out, 'A' + in), 1);
        Trace("Route Chassis %d, In %C to Out %C", chassis, 'A' + in, 'A' + out);
        return queued ? 1 : 0;
    }
    if (!(output & 0x1000)) return 0;
    if (!(input & 0x1000)) {
        Trace("ERROR: Input is not component");
        return 0;
    }
    // Numbered routes also put the output first: input 0x1004 to output 0x1102 is sent as
    // VOR,2,0305.
    const bool queued = Queue(KevaFormat("VOR,%d,%02d%02d\r", chassis, out + 1, in + 1), 1);
    Trace("Route Chassis %d, In %d to Out %d", chassis, in + 1, out + 1);
    return queued ? 1 : 0;
}

void CKEVAR47::NotifyZoneNameChange(CAudioZone* zone) {
    const int z = ZoneIndex(zone);
    if (IsR47() && z >= 0) Queue(KevaFormat("NAM,%d,%s\r", z + 1, static_cast<const char*>(zone->Name())), 0);
}

// Source names go out through a procedure, unlike zone names, which are queued as one line.
void CKEVAR47::NotifySourceConfigChanged(CAudioSource* source) {
    CKEVAInterface* link = CKEVAInterface::Of(*this);
    if (IsR47() && source && link) link->AddProc(new CR47SetSourceName(this, source));
}
