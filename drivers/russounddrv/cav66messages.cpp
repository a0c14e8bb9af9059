// What the controller reads from the RNET messages its port hands it: replies to its requests,
// all-zone information, status reports, keypad keys, menu changes and menu texts.
#include <string>

#include "drivers/russounddrv/cav66.h"
#include "drivers/russounddrv/cav66i.h"
#include "drivers/russounddrv/rnetframe.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audiosource.h"
#include "varkel/house/controldef.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr int kAny = RNETFrame::kAny;
constexpr int kOwnKeypad = 0x70;
constexpr int kPeripheralKeypad = 0x7D;
constexpr int kMenuCodeOffset = 26;
// Key presses of a keypad in the room.
constexpr int kSourceKey = 0x6B;
constexpr int kPowerKey = 0x6C;
constexpr int kLocalKeysKey = 0x9D;
constexpr int kMenuKey = 32;
constexpr int kPowerEvent = 0xDC;
constexpr int kSourceSelected = 0xC1;

int VolumeOf(int level) { return level * 100 / 50; }

}  // namespace

int CCAV66::ProcessMessage(const std::uint8_t* bytes, int length) {
    if (!bytes || length <= 6) return 0;
    const RNETFrame frame(bytes, length);
    if (!frame.Valid()) return 0;
    switch (frame.Type()) {
        case RNETFrame::kSetData: return SetDataMessage(frame);
        case RNETFrame::kEvent: return EventMessage(frame);
        case RNETFrame::kStatus: return StatusReport(frame);
        default: return 0;
    }
}

int CCAV66::SetDataMessage(const RNETFrame& frame) {
    if (frame.SourceController() + 1 == ControllerNumber() &&
        (frame.SourceIs({2, 0, kAny, kPower}) || frame.SourceIs({2, 0, kAny, kSource}) ||
         frame.SourceIs({2, 0, kAny, kVolume})))
        return OwnReply(frame);
    if (frame.TargetController() != ControllerId()) return 0;
    if (frame.SourceIs({2, 0, kAny, kAllZone})) return AllZoneReply(frame);
    if (frame.TargetKeypad() == kOwnKeypad && frame.SourceIs({1, 1}) && frame.TargetIs({1, 1})) return MenuText(frame);
    const int last = frame.TargetPath(3);
    if (frame.TargetIs({6, 2, 2, kAny}) && (last == 0x10 || last == 0x11 || last == 0x13)) {
        ActivateZone(frame.TargetZone());
        return 1;
    }
    return 0;
}

// A reply to a zone value request of this controller: power, source or volume.
int CCAV66::OwnReply(const RNETFrame& frame) {
    const int zn = frame.SourcePath(2);
    CCAV66Zone* zone = CAVZone(zn);
    const int v = frame.Data(0);
    if (!zone || v < 0) return 0;
    switch (frame.SourcePath(3)) {
        case kPower:
            Trace("- c%d Zone %d On: %d", ControllerNumber(), zn + 1, v);
            if (v == 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
            if ((v != 0) != (zone->IsOn() != 0)) zone->RegisterIsOn(v, 1);
            return 1;
        case kVolume: zone->RegisterVolume(VolumeOf(v)); return 1;
        default: break;
    }
    CAudioSource* source = Source(v);
    if (!source) return 0;
    Trace("- c%d Zone %d Src: %d", ControllerNumber(), zn + 1, v + 1);
    std::uint8_t& retries = m_retries[static_cast<std::size_t>(zn)];
    if (source->ID() == zone->ActiveSourceID()) {
        zone->SourceChangeBusy(0);
        retries = 0;
        return 0;
    }
    // The device missed the select while it powered the zone up: select again and ask again.
    if (zone->IsOn() && retries != 0) {
        SetActiveSource(zone, SourceByID(zone->ActiveSourceID()));
        QueryZone(zn, kSource);
        Trace("Retrying SetActiveSource()");
        --retries;
        return 0;
    }
    zone->SourceChangeBusy(0);
    zone->RegisterCurrentSource(source->ID());
    ShowMediaName(zone);
    return 1;
}

int CCAV66::AllZoneReply(const RNETFrame& frame) {
    CAudioZone* found = ZoneByLogicalID(frame.SourcePath(2));
    auto* zone = dynamic_cast<CCAV66Zone*>(found);
    if (!zone) return 0;
    const int zn = Index(zone);
    if (!frame.BodyHas(6, 6)) return 0;
    const int power = frame.Data(0);
    Trace("..c%d Zone %d On: %d", ControllerNumber(), zn + 1, power);
    if ((power != 0) != (zone->IsOn() != 0)) zone->RegisterIsOn(power, 0);
    if (CAudioSource* source = Source(frame.Data(1))) {
        Trace(". Src: %d,  %s", frame.Data(1) + 1, NarrowText(source->DisplayName()).c_str());
        zone->RegisterCurrentSource(source->ID());
    }
    const int volume = VolumeOf(frame.Data(2));
    Trace(". Vol: %d", volume);
    if (m_volumeTimer.Elapsed() > kVolumeEchoMs) zone->RegisterVolume(volume);
    struct Tone {
        int byte;
        const char* trace;
        int attribute;
        int& last;
    };
    const Tone tones[] = {{frame.Data(3), ". Bass: %d", 0, zone->m_nLastBass},
                          {frame.Data(4), ". Treble: %d", 1, zone->m_nLastTreble}};
    for (const Tone& tone : tones) {
        Trace(tone.trace, tone.byte - 10);
        if (tone.byte - 10 == tone.last) continue;
        zone->SoundAttrib(tone.attribute, tone.byte * 5);
        BroadcastZoneSoundAttribs(zone, nullptr);
        tone.last = tone.byte - 10;
    }
    const int loudness = frame.Data(5);
    Trace(". Loudness: %d", loudness);
    if (ModeCategory(0)) {
        // The option's index: "Loundness On" is the first.
        zone->SoundAttrib(2, loudness == 0 ? 1 : 0);
        m_bSoundAttribsReported = 1;
        BroadcastZoneSoundAttribs(zone, nullptr);
    }
    Acknowledge(frame);
    return 1;
}

// The device waits for this before it sends more; it goes ahead of everything queued.
void CCAV66::Acknowledge(const RNETFrame& frame) {
    const int ctl = ControllerId();
    auto ack = std::make_unique<CCAV66Command>();
    ack->Add({ctl, frame.SourceZone(), frame.SourceKeypad(), ctl, frame.TargetZone(), frame.TargetKeypad(), 0x02, 0x09});
    ack->Finish();
    if (CCAV66Interface* port = RNETPortOf(this)) {
        port->ClearWait();
        port->PostCommandFirst(std::move(ack));
    }
}

int CCAV66::MenuText(const RNETFrame& frame) {
    const int length = frame.Body(4) - 4;
    if (length < 0 || !frame.BodyHas(9, length) || !frame.BodyHas(6, 3)) return 0;
    CCAV66Zone* zone = CAVZone(frame.TargetZone());
    if (!zone) return 0;
    std::string chars(reinterpret_cast<const char*>(frame.BodyAt(9)), static_cast<std::size_t>(length));
    chars = chars.c_str();  // up to the first zero
    const CQMString text(chars.c_str());
    const int code = (frame.Data(1) + kMenuCodeOffset) % 256;
    if (CKeypadMenuLayout* layout = CKeypadMenuLayout::Find(m_layouts, frame.Data(2))) layout->SetTextForCode(code, text);
    CWndLayout& controls = zone->KeypadControlList();
    for (int i = 0; i < controls.NControls(); ++i) {
        CControlDef& control = controls.Control(i);
        if (control.m_type != 100 || control.m_id != code || control.m_caption == text) continue;
        control.m_caption = text;
        zone->InvalidateKeypad();
    }
    Trace("TEXT: (%02X%02X) %s", frame.Data(0), frame.Data(1), chars.c_str());
    return 1;
}

int CCAV66::EventMessage(const RNETFrame& frame) {
    if (frame.TargetController() != ControllerId()) return 0;
    const int e = frame.Body(0);
    const int x = frame.Body(4);
    if (frame.SourceKeypad() == 0x7F || frame.SourceKeypad() == m_nKeypad) {
        const int zn = frame.SourceZone();
        if (zn >= NZones()) return 0;
        CCAV66Zone* zone = CAVZone(zn);
        if (!zone) {
            AssertWrap("cav66", 1703);
            return 0;
        }
        if (e == 0xB0 && frame.TargetIs({2, 0, kAny, 1})) {
            Trace(". MENU? Data = %s", frame.BodyHex().c_str());
            return 1;
        }
        if (e == 0xBF || e == 0xC0) return SourceKeypadKey(zone, frame);
        if (e == kSourceSelected) {
            CAudioSource* source = Source(x);
            if (!source) return 0;
            Trace(". c%d Zone%d Src %s", ControllerNumber(), zn, NarrowText(source->ConfigName()).c_str());
            zone->RegisterSourceIsOn(source->ID());
            return 1;
        }
    }
    const int targetKeypad = frame.TargetKeypad();
    if ((targetKeypad == 0x7F || targetKeypad == m_nKeypad) && frame.TargetIs({2, kAny, kAny}) &&
        frame.SourceIs({4, 3})) {
        const int handled = KeypadKeyPress(frame);
        if (handled >= 0) return handled;
    }
    if (targetKeypad == kOwnKeypad || targetKeypad == m_nKeypad || targetKeypad == 0x7F) {
        CCAV66Zone* zone = CAVZone(frame.TargetZone());
        if (!zone) return 0;
        if (frame.TargetIs({1, 0}) && frame.SourceIs({1, 0})) {
            Trace("Clear Keypad Zone = %d Data = %s", frame.TargetZone(), frame.BodyHex().c_str());
            ShowMenuLayout(zone, x);
            return 1;
        }
    }
    if (targetKeypad == kPeripheralKeypad && e == kPowerEvent) {
        const int v = frame.Body(2);
        Trace(". c%d zone %d event: Power %d", ControllerNumber(), frame.TargetZone() + 1, v);
        CCAV66Zone* zone = CAVZone(frame.TargetZone());
        if (!zone || v < 0) return 0;
        if ((v != 0) != (zone->IsOn() != 0)) zone->RegisterIsOn(v, 1);
        if (v) zone->Activate();
        return 0;
    }
    return 0;
}

// A key of the zone's source keypad (event BF, mode 0, or C0, mode 4).
int CCAV66::SourceKeypadKey(CCAV66Zone* zone, const RNETFrame& frame) {
    if (PlaysSMS3(zone)) return 1;
    const int mode = frame.Body(0) == 0xBF ? 0 : 4;
    switch (frame.Body(4)) {
        case 21: zone->PlusPressed(mode); break;
        case 22: zone->MinusPressed(mode); break;
        case 23: zone->PrevPressed(mode); break;
        case 24: zone->NextPressed(mode); break;
        case 25: zone->PlayPressed(mode); break;
        case kMenuKey: ShowMenuLayout(zone, CKeypadMenuLayout::kMainMenu); break;
        default: Trace(". UNHANDLED KEYPAD EVENT 0x%02X", frame.Body(4)); return 0;
    }
    return 1;
}

// A key pressed on a keypad in the room: the result, or -1 to read the message on.
int CCAV66::KeypadKeyPress(const RNETFrame& frame) {
    const int zn = frame.SourceZone();
    if (zn > 5) return 0;
    CCAV66Zone* zone = CAVZone(zn);
    if (!zone) return 0;
    const int key = frame.Body(0);
    switch (key) {
        case 0x67: case 0x68: case 0x69: case 0x6A: case 0x6D: case 0x6E: case 0x73: case 0x9B: case 0x9C:
            if (zone->m_nLocalKeys > 0) {
                zone->RestartLocalKeysTime();
                return -1;
            }
            if (PlaysSMS3(zone)) return 1;
            if (key == 0x6E) zone->PausePressed(0);
            if (key == 0x73) zone->PlayPressed(0);
            if (key == 0x6D) zone->StopPressed(0);
            if (key == 0x67) zone->PrevPressed(0);
            if (key == 0x68) zone->NextPressed(0);
            if (key == 0x69 || key == 0x9B) zone->PlusPressed(0);
            if (key == 0x6A || key == 0x9C) zone->MinusPressed(0);
            return 1;
        case kSourceKey: {
            if (zone->m_nLocalKeys >= 1) {
                --zone->m_nLocalKeys;
                return 1;
            }
            int f = zone->IsOn() ? ActiveLocalZoneSourceIndex(zone, 1) + 1 : zone->m_nSavedSourceIndex;
            if (f >= NSourcesActive()) f = 0;
            CAudioSource* source = Source(f);
            if (!source) return 1;
            const int before = zone->ActiveSourceID();
            zone->SourceChangeBusy(0);
            zone->RegisterSourceIsOn(source->ID());
            if (source->ID() != before) ShowMediaName(zone);
            return 1;
        }
        case kPowerKey:
            zone->OnOffPressed();
            zone->m_nLocalKeys = 0;
            return 1;
        case kLocalKeysKey:
            zone->RestartLocalKeysTime();
            zone->m_nLocalKeys = 2;
            return 1;
        case kSourceSelected: {
            CAudioSource* source = Source(frame.Body(4));
            if (!source) return 0;
            zone->RegisterSourceIsOn(source->ID());
            return 1;
        }
        default: return -1;
    }
}

int CCAV66::StatusReport(const RNETFrame& frame) {
    if (frame.TargetController() != ControllerId() || frame.TargetPathCount() != 0 || frame.SourcePathCount() != 0)
        return 0;
    const int f = frame.Body(4);
    if (f == 0x10) {
        CCAV66Zone* zone = CAVZone(frame.TargetZone());
        const int v = frame.Body(0);
        if (!zone || v < 0) return 0;
        const int volume = VolumeOf(v);
        Trace(". Vol: %d", volume);
        if (m_volumeTimer.Elapsed() <= kVolumeEchoMs) return 1;
        zone->RegisterMute(v == 0 ? 1 : 0);
        if (volume - zone->RegisteredVolume() > 1 || zone->RegisteredVolume() - volume > 1) zone->RegisterVolume(volume);
        return 1;
    }
    if (frame.Body(0) == 0x39 && frame.Body(2) == 0 && frame.Body(3) == 0) return 1;
    if (f == 0x05 && frame.Body(0) == 0x49) {
        CCAV66Zone* zone = CAVZone(frame.TargetZone());
        const int index = frame.Body(1);
        CAudioSource* source = Source(index);
        if (!zone || !source) return 1;
        Trace(". c%d zone %d event: Src %d  %s", ControllerNumber(), frame.TargetZone() + 1, index + 1,
              NarrowText(source->DisplayName()).c_str());
        // A report of another source right after this system asked for one is the old state.
        if (m_sourceTimer.Elapsed() > kSourceEchoMs || index == m_nLastSource)
            zone->RegisterCurrentSource(source->ID());
        else
            Trace(".   ignore");
        return 1;
    }
    if (f == 0x11) Trace(". zone x event: Bass %d", frame.Body(0));
    if (f == 0x12) Trace(". zone x event: Treble %d", frame.Body(0));
    return 0;
}
