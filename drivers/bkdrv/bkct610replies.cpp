// The CT610's replies and updates: zone list, titles and groups while syncing, the link and
// set-up settings, and the zones' state.
#include <algorithm>
#include <cstdlib>

#include "drivers/bkdrv/bkck12keypad.h"
#include "drivers/bkdrv/bkct610.h"
#include "drivers/bkdrv/bkct610tuner.h"
#include "drivers/bkdrv/bkct610zone.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/audio/tablayoutmanager.h"

using bkdip::ForEachItem;

namespace {

constexpr const char* kSource = "bkct610";
constexpr std::size_t kMaxZoneList = 32;

const char* InputText(int code) {
    switch (code) {
    case 0: return "FM Tuner";
    case 1: return "AM Tuner";
    case 2: return "Local";
    default: return nullptr;
    }
}

}  // namespace

void CBKCT610::HandleDIPReply(int, char command, std::string_view body) {
    const bkdip::CBody parts = bkdip::SplitBody(body);
    if (command == 'U') {
        if (parts.group == "F") ReplyFrontPanel(parts.items);
        else if (parts.group == "S")
            ForEachItem(parts.items, [&](const bkdip::CDIPItem&, const std::string& text) {
                if (text == "BKC-DIP ACTIVE") m_nSetupTries = 3;
            });
    } else if (command == 'R' && !parts.group.empty()) {
        if (parts.group == "F4") ReplyZoneList(parts.items);
        else if (parts.group == "O") ReplyLinkSettings(parts.items);
        else if (parts.group == "S") ReplySettings(parts.items);
        else if (parts.group.front() == 'P') ReplyZoneParameters(body);
        else if (parts.group.front() == 'Z') ReplyZoneItem(body);
    }
    if (m_pTuner) m_pTuner->HandleDIPReply(command, body);
}

void CBKCT610::ReplyFrontPanel(std::string_view items) {
    ForEachItem(items, [&](const bkdip::CDIPItem& item, const std::string&) {
        switch (item.value) {
        case 7: Trace(". Increment Source"); break;
        case 9: Trace(". Increment Zone"); break;
        case 10: Trace(". Vol down"); break;
        case 11: Trace(". Vol up"); break;
        default: break;
        }
    });
}

void CBKCT610::ReplyZoneList(std::string_view items) {
    ForEachItem(items, [&](const bkdip::CDIPItem& item, const std::string& text) {
        if (item.key == 0x12 && m_bSyncing) {
            const std::string list = text.substr(0, kMaxZoneList);
            std::size_t at = 0;
            for (int k = 0;; ++k) {
                at = list.find_first_not_of(' ', at);
                if (at == std::string::npos) break;
                const std::size_t end = std::min(list.find(' ', at), list.size());
                const int number = bkdip::ReadHex(std::string_view(list).substr(at, end - at));
                at = end;
                if (k >= kZones) {
                    AssertWrap(kSource, 2171);
                    continue;
                }
                for (int other = 0; other < NZones(); ++other) {
                    CAudioZone* zone = Zone(other);
                    if (other == k || zone->LogicalID() != number) continue;
                    AssertWrap(kSource, 2178);
                    zone->SetLogicalID(-1);
                    CTabLayoutManager::Instance().RemoveAllTabID(zone->ID());
                }
                CAudioZone* zone = Zone(k);
                zone->SetLogicalID(number);
                if (zone->ID() == 0 || zone->ID() == CAudioSource::kNoComponent) zone->SetID(CIDServer::NewID());
                CQMString name;
                name.Format("Zone %d", number);
                zone->SetName(name);
                CTabLayoutManager::Instance().AppendAllTabID(zone->ID(), 0);
                if (CSystem* system = CSystem::Instance()) system->NotifyLayoutChanged();
                Command(Fill("(0,G,Zzz,00;)", zone));
                Command(Fill("(0,G,Zzz,13;)", zone));
                m_nSyncLastZone = number;
            }
        } else if (item.key == 1) {
            const double version = std::atof(text.c_str());
            if (version > 2.5) {
                CQMString line;
                line.Format(". Firmware Version %.2f", version);
                Trace("%s", static_cast<const char*>(line));
                LogEvent(line);
                m_nFirmware = static_cast<int>(version * 100 + 0.0001);
            }
        }
    });
}

void CBKCT610::TraceEcho(int value) {
    Trace(value >= 1 ? ". CT610 %d Echo Enabled" : ". CT610 %d Echo Disabled", ID());
}

void CBKCT610::TraceFeedback(int value) {
    static const char* const kFeedback[] = {". CT610 %d Feedback Disabled", ". CT610 %d Feedback = Update",
                                            ". CT610 %d Feedback = Reply", ". CT610 %d Feedback = Both"};
    if (value >= 0 && value <= 3) Trace(kFeedback[value], ID());
}

void CBKCT610::ReplyLinkSettings(std::string_view items) {
    ForEachItem(items, [&](const bkdip::CDIPItem& item, const std::string&) {
        switch (item.key) {
        case 2: Trace(". CT610 %d ReceiveID: %d", ID(), item.value); break;
        case 3: Trace(". CT610 %d TransmitID: %d", ID(), item.value); break;
        case 4: TraceEcho(item.value); break;
        case 5: TraceFeedback(item.value); break;
        default: break;
        }
    });
}

void CBKCT610::ReplySettings(std::string_view items) {
    ForEachItem(items, [&](const bkdip::CDIPItem& item, const std::string&) {
        if (item.key >= 0xED && item.key <= 0xF8) {
            const int input = item.key - 0xED;
            const int device = item.value & 0x1f;
            m_keypadDevices[input] = device;
            m_nSetupTries = 0;
            CQMString line;
            if (input == 0) {
                CQMString head;
                head.Format("CT610 (%d) Keypad DeviceID assignments...", ID());
                Trace("%s", static_cast<const char*>(head));
                LogEvent(head);
                line.Format(". FM device %d", device);
            } else if (input == 1) {
                line.Format(". AM device %d", device);
            } else if (input == 2) {
                line.Format(". Dedicated device %d", device);
            } else {
                line.Format(". IN %d device %d", input - 2, device);
            }
            Trace("%s", static_cast<const char*>(line));
            LogEvent(line);
        } else if (item.key == 0xAD) {
            TraceEcho(item.value);
        } else if (item.key == 0xAE) {
            TraceFeedback(item.value);
        }
    });
}

void CBKCT610::NoteVolumeQueryWanted(int zoneIndex) {
    if (m_nPollLastZone < 0 && m_statusTimer.Elapsed() > 900) m_nVolumeQueryZone = zoneIndex;
    m_volumeQueryTimer.Restart();
}

// "Pzz=FF," then the zone's parameters.
void CBKCT610::ReplyZoneParameters(std::string_view body) {
    const bkdip::CZoneParameters parameters = bkdip::ParseZoneParameters(body);
    const int index = parameters.ok ? ZoneIndex(ZoneByLogicalID(parameters.zone)) : -1;
    if (index < 0) return;
    CBKCT610Zone* zone = BKZone(index);
    const int number = zone->LogicalID();
    ForEachItem(parameters.items, [&](const bkdip::CDIPItem& item, const std::string&) {
        const int value = item.value;
        switch (item.key) {
        case 0x01: {
            const int percent = std::clamp(value * 100 / 40, 0, 100);
            Trace(". zone %d  Volume: %d dB =%d", number, 2 * value - 80, percent);
            if (m_volumeTimer.Elapsed() > kVolumeHoldMs) zone->RegisterVolume(percent);
            NoteVolumeQueryWanted(index);
            if (number == m_nPollLastZone) {
                Trace("  >> last zone responded");
                m_nPollLastZone = -1;
            }
            break;
        }
        case 0x02:
            if (const char* text = InputText(value)) Trace(". zone %d  Source IN %s", number, text);
            else Trace(". zone %d  Source IN %d", number, value - 2);
            break;
        case 0x03: ZoneAudioInput(zone, value); break;
        case 0x04: Trace(". zone %d  Video IN %d", number, value); break;
        case 0x05:
        case 0x06:
            if (m_toneTimer.Elapsed() > kToneHoldMs && value >= 0) {
                zone->SoundAttrib(item.key == 0x05 ? 0 : 1, std::clamp(value * 200 / 24, 0, 100));
                BroadcastZoneSoundAttribs(zone, nullptr);
            }
            break;
        case 0x07:
            if (value == 1 || value == 0) zone->SoundAttrib(2, value == 1 ? 0 : 1);
            break;
        default: break;
        }
    });
}

void CBKCT610::ZoneAudioInput(CBKCT610Zone* zone, int code) {
    const int number = zone->LogicalID();
    if (const char* text = InputText(code)) Trace(". zone %d  Audio IN %s", number, text);
    else Trace(". zone %d  Audio IN %d", number, code - 2);
    zone->m_bStatusPending = 0;
    const int zoneIndex = ZoneIndex(zone);
    const int sourceIndex = SourceIndexForCode(code, zoneIndex);
    if (sourceIndex < 0) return;
    const CAudioSource* active = SourceByID(zone->ActiveSourceID());
    const bool keypadSource = active && m_pKeypad && active->SysCompID() == m_pKeypad->ID();
    if (!keypadSource) {
        if (zone->IsOn() && (m_sourceTimer.Elapsed() > kSourceHoldMs || number != m_nLastSourceZone || code == m_nLastSourceCode))
            zone->RegisterCurrentSource(Source(sourceIndex)->ID());
        if (number == 0)
            for (int i = 1; i < NZones(); ++i)
                if (Zone(i)->NSinks() > 0) QueryZoneStatusPending(BKZone(i));
    }
    if (m_pKeypad) m_pKeypad->SetCurrentDevice(KeypadDevice(code));
    QueryRelatedZoneStatus(zoneIndex);
    m_statusTimer.Restart();
}

// "Zzz," then one item of the zone.
void CBKCT610::ReplyZoneItem(std::string_view body) {
    const std::size_t comma = body.find(',');
    if (comma == std::string_view::npos) {
        AssertWrap(kSource, 1336);
        return;
    }
    const int number = bkdip::ReadHex(body.substr(1, std::min<std::size_t>(comma - 1, 4)));
    const int index = ZoneIndex(ZoneByLogicalID(number));
    if (index < 0) return;
    CBKCT610Zone* zone = BKZone(index);
    std::string text;
    const bkdip::CDIPItem item = bkdip::ParseDIPItem(body, comma + 1, &text);
    if (!item.ok) return;
    switch (item.key) {
    case 0x00:
        if (m_bSyncing) {
            text.erase(text.find_last_not_of(' ') + 1);
            CQMString line(CQMSTRING_CHAR);
            line.Format(". zone %d Title: %s\n", number, text.c_str());
            Trace("%s", static_cast<const char*>(line));
            LogEvent(line);
            zone->SetName(CQMString(text.c_str()));
        }
        break;
    case 0x13:
        if (m_bSyncing) {
            for (std::size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot + 1))
                if (dot > 0 && text[dot - 1] >= 'A' && text[dot - 1] <= 'F')
                    m_zoneGroups[index] |= static_cast<unsigned char>(1u << (text[dot - 1] - 'A'));
            if (number == m_nSyncLastZone) {
                m_bSyncing = 0;
                m_nSyncLastZone = -1;
                if (CSystem* system = CSystem::Instance()) {
                    system->NotifyWrite();
                    system->NotifyConfigChanged();
                }
            }
        }
        break;
    case 0x24:
        Trace(". zone %d  Power State= %d", number, item.value);
        if ((item.value != 0) != (zone->IsOn() != 0)) {
            if (zone->IsOn()) SaveLocalSource(zone);
            zone->RegisterIsOn(item.value != 0 ? 1 : 0, 1);
        }
        QueryRelatedZoneStatus(index);
        m_statusTimer.Restart();
        break;
    case 0x25:
        if (m_nFirmware >= 300) {
            Trace(item.value ? ". zone %d  Mute ON" : ". zone %d  Mute Off", number);
            zone->RegisterMute(item.value ? 1 : 0);
            NoteVolumeQueryWanted(index);
        }
        break;
    default: break;
    }
}
