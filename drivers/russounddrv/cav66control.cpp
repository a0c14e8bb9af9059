// The core's zone operations as RNET messages.
#include <algorithm>
#include <cstring>

#include "drivers/russounddrv/cav66.h"
#include "drivers/russounddrv/cav66i.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audiosource.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr int kSelectSource = 0xC1;
constexpr int kVolumeEvent = 0xDE;
constexpr int kKeypadKey = 0xBF;
constexpr int kAllZonesEvent = 0xDD;
constexpr int kPowerToggle = 0x6C;
constexpr int kMuteCommand = 1469;
constexpr int kShuffleCommand = 1538;
constexpr int kLoudness = 2;
constexpr int kPartyMode = 7;
constexpr int kPollSoonMs = 57500;
// The RNET keypad key of a core remote command; 0 for one the keypad lacks.
int KeypadKeyOf(int command) {
    if (command == 1450) return 10;
    if (command >= 1451 && command <= 1459) return command - 1450;
    switch (command) {
        case 1460: return 14;
        case 1461: return 15;
        case 1462: return 17;
        case 1463: return 18;
        case 1464: return 35;
        case 1465: return 36;
        case 1466: return 33;
        case 1467: return 34;
        case 1468: return 38;
        case 1469: return 13;
        case 1470: return 16;
        case 1485: return 37;
        case 1538: return 46;
        default: break;
    }
    if (command >= 1471 && command <= 1484) return command - 1452;
    if (command >= 1486 && command <= 1499) return command - 1447;
    if (command >= 1550 && command <= 1572) return command - 1497;
    return 0;
}

}  // namespace

void CCAV66::ClientActivatedZone(CAudioZone* zone) {
    Trace("ClientActivatedZone zone %d", Index(zone) + 1);
    if (auto* cav = dynamic_cast<CCAV66Zone*>(zone)) cav->Activate();
}

int CCAV66::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zn = Index(zone);
    const int src = SourceIndex(source);
    if (zn < 0 || src < 0) return 0;
    Trace("\nSetActiveSource c%d zone %d source idx %d", ControllerNumber(), zn + 1, src + 1);
    const int ctl = ControllerId();
    if (!zone->IsOn()) {
        if (!IsE5()) {
            Trace("Activating Zone");
            auto select = std::make_unique<CCAV66Command>(m_nKeypad, ctl, 0x00, zn, kSelectSource, 0, 0, 0, src, 0, 2);
            select->m_nWait = 5000;
            if (!Send(std::move(select), Queue::kCommand)) return 0;
            SetZoneVolume(zone, zone->GetUIVolume());
            m_retries[static_cast<std::size_t>(zn)] = kRetries;
            for (int i = 0; i < kRetries; ++i) QueryZone(zn, kSource);
            zone->RegisterIsOn(1, 1);
            return 1;
        }
        PowerEvent(zn, 1);
        zone->RegisterIsOn(1, 1);
    }
    auto select = std::make_unique<CCAV66Command>(m_nKeypad, ctl, 0x00, zn, kSelectSource, 0, IsE5() ? 2 : 0, 0, src,
                                                  0, 2);
    m_nLastSource = src;
    m_sourceTimer.Restart();
    select->m_nWait = 100;
    select->m_nZoneID = zone->ID();
    return Send(std::move(select), Queue::kCommand);
}

// Muting is the keypad's mute key; the device has no unmute of its own, so an unmute sends
// nothing and reports so.
int CCAV66::SetMute(CAudioZone* zone, int mute) { return mute ? SystemCommand(zone, kMuteCommand) : 0; }

int CCAV66::SetZoneVolume(CAudioZone* zone, int volume) {
    const int zn = Index(zone);
    if (zn < 0) return 0;
    if (volume > zone->RegisteredVolume()) zone->RegisterMute(0);
    const int level = IsE5() ? std::min(volume * 50 / 100, 50) : static_cast<int>(volume * 0.5);
    // The device echoes each level it passes through; the echoes of this change are ignored.
    m_volumeTimer.Restart();
    auto command = std::make_unique<CCAV66Command>(m_nKeypad, ControllerId(), 0x00, IsE5() ? zn : 0, kVolumeEvent, 0,
                                                   level, 0, zn, 0, 2);
    command->m_nZoneIndex = zn;
    return Send(std::move(command), Queue::kCommand);
}

int CCAV66::ShowTextKeypad(CAudioZone* zone, const CQMString& text, int flag, int duration, int textType) {
    Trace("UNOTEXTOUT: %s", NarrowText(text).c_str());
    const int zn = Index(zone);
    CCAV66Interface* port = RNETPortOf(this);
    if (zn < 0 || textType == 2 || PlaysSMS3(zone) || !port || port->TextCount() > kMaxTextQueue ||
        zone->m_nLocalKeys != 0)
        return 0;
    auto command = std::make_unique<CCAV66Command>();
    command->Add({ControllerId(), zn, 0x00, 0x00, 0x00, m_nKeypad, 0x00, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01,
                  0x00, 0x10, 0x00, flag == 0 ? 1 : 0, (duration / 10) & 0xFF, ((duration / 10) >> 8) & 0xFF});
    const std::string chars = NarrowText(text);
    for (int i = 0; i <= kKeypadTextChars; ++i)
        command->Add(i < kKeypadTextChars && i < static_cast<int>(chars.size()) ? static_cast<std::uint8_t>(chars[i])
                                                                                 : 0);
    command->Finish();
    port->PostText(std::move(command));
    return 1;
}

int CCAV66::TransportKey(CAudioZone* zone, const char* word, int key) {
    Trace("> ZoneCommand %s", word);
    const int sent = KeyEvent(Index(zone), key);
    zone->RegisterIsOn(1, 1);
    return sent;
}

int CCAV66::PowerCommand(CCAV66Zone* zone, int command) {
    const int zn = Index(zone);
    if (IsE5()) {
        if (command == kCmdZoneOn) {
            const int sent = PowerEvent(zn, 1);
            zone->SetDefaultSource();
            return sent;
        }
        const int sent = PowerEvent(zn, 0);
        if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
        return sent;
    }
    if ((command == kCmdZoneOff && !zone->IsOn()) || (command == kCmdZoneOn && zone->IsOn())) return 0;
    m_pollTimer.SetElapsed(kPollSoonMs);
    m_retries[static_cast<std::size_t>(zn)] = 0;
    const int sent = KeyEvent(zn, kPowerToggle);
    if (command == kCmdZoneOff) {
        if (zone->ActiveSourceID() == -1) return sent;
        zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
        zone->RegisterIsOn(0, 1);
    } else if (!zone->SetDefaultSource()) {
        zone->RegisterIsOn(1, 1);
    }
    return sent;
}

int CCAV66::ZoneCommand(CAudioZone* zone, int command, int, int) {
    auto* cav = dynamic_cast<CCAV66Zone*>(zone);
    if (!cav || Index(zone) < 0) {
        AssertWrap("cav66", 728);
        return 0;
    }
    switch (command) {
        case 5002:
            Trace("> ZoneCommand SHUFFLE");
            return SystemCommand(zone, kShuffleCommand);
        case 5004: return TransportKey(zone, "REWIND", 0x67);
        case 5005: return TransportKey(zone, "PREVIOUS", IsE5() ? 0x67 : 0x6A);
        case 5006: return TransportKey(zone, "STOP", 0x6D);
        case 5007: return TransportKey(zone, "PAUSE", 0x6E);
        case 5008: return TransportKey(zone, "PLAY", 0x73);
        case 5009: return TransportKey(zone, "NEXT", IsE5() ? 0x68 : 0x69);
        case 5011: return TransportKey(zone, "FAST_FWD", 0x68);
        case kCmdZoneOn:
        case kCmdZoneOff: return PowerCommand(cav, command);
        default: return 0;
    }
}

int CCAV66::DoCustomCommand(CAudioZone* zone, int code) {
    const int zn = Index(zone);
    if (zn < 0) return 0;
    auto command = std::make_unique<CCAV66Command>();
    command->Add({ControllerId(), 0x00, 0x7F, 0x00, zn, 0x70, 0x05, 0x02, 0x02, 0x00, 0x00, kKeypadKey, 0x00, 0x00, 0x00,
                  code & 0xFF, 0x00, 0x01});
    command->Finish();
    return Send(std::move(command), Queue::kCommand);
}

int CCAV66::SystemCommand(CAudioZone* zone, int command) {
    Trace("> SystemCommand(%d)", command);
    const int zn = Index(zone);
    const int key = KeypadKeyOf(command);
    if (zn < 0 || key == 0) return 0;
    return Send(std::make_unique<CCAV66Command>(m_nKeypad, ControllerId(), 0x00, zn, kKeypadKey, 0, 0, 0, key, 0, 2),
                Queue::kCommand);
}

int CCAV66::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option);
    CModeCategory* mode = ModeCategory(category);
    if (!mode || option < 0 || option >= mode->NOptions()) return 0;
    return AdjustSound(zone, kLoudness, mode->OptionBYTE(option));
}

CQMString CCAV66::CommandName(int i) {
    switch (i) {
        case 0: return CQMString("Party Mode Off");
        case 1: return CQMString("Party Mode On");
        case 2: return CQMString("Party Mode Master");
        default: return CQMString("ERROR");
    }
}

int CCAV66::ExecuteCommand(CAudioZone* zone, int i) { return AdjustSound(zone, kPartyMode, i); }

CQMString CCAV66::GlobalCommandName(int i) {
    switch (i) {
        case 0: return CQMString("All Zones Off");
        case 1: return CQMString("All Zones On");
        default: return CQMString("ERROR");
    }
}

int CCAV66::ExecuteGlobalCommand(int i) {
    auto command = std::make_unique<CCAV66Command>();
    command->Add({0x7E, 0x00, 0x7F, 0x00, 0x00, m_nKeypad, 0x05, 0x02, 0x02, 0x00, 0x00, kAllZonesEvent, 0x00,
                  i > 0 ? 1 : 0, 0x00, 0x00, 0x00, 0x01});
    command->Finish();
    // Every zone changed: all are read again.
    m_bPollNow = 1;
    return Send(std::move(command), Queue::kCommand);
}

int CCAV66::AdjustSound(CAudioZone* zone, int type, int value) {
    const int zn = Index(zone);
    if (zn < 0) return 0;
    int data = value & 0xFF;
    if (type == kLoudness) data = value ? 1 : 0;
    if (type < kLoudness) data = std::clamp((value + 2) / 5, 0, 20);
    auto command = std::make_unique<CCAV66Command>(ControllerId(), 0x00, 0x00, m_nKeypad);
    command->Add({0x00, 0x05, 0x02, 0x00, zn, 0x00, type, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, data});
    command->Finish();
    if (!Send(std::move(command), Queue::kCommand)) return 0;
    zone->SoundAttrib(type, value);
    return 1;
}
