// The receiver's frames: its reports of the zones' state, and the echoes of our own commands.
#include <cstring>
#include <optional>

#include "drivers/marantzdrv/marantzsr.h"
#include "drivers/marantzdrv/marantzsrtuner.h"
#include "drivers/marantzdrv/marantztext.h"
#include "drivers/marantzdrv/marantztypes.h"
#include "varkel/audio/modecategory.h"
#include "varkel/runtime/narrowtext.h"

using marantz::At;
using marantz::Model;
using marantz::NumberAt4;

namespace {

constexpr std::uint32_t kVolumeEchoMs = 800;
constexpr std::uint32_t kToneEchoMs = 1000;
constexpr std::uint32_t kSourceEchoMs = 3500;
constexpr std::uint32_t kSR5005PowerOffEchoMs = 2000;
constexpr char kAck = 0x06;

}  // namespace

void CMarantzSR::ProcessReply(const char* text, int length) {
    if (!text || length <= 0) return;
    std::string reply(text, strnlen(text, static_cast<std::size_t>(length)));
    if (!reply.empty() && reply[0] == kAck) reply.erase(0, 1);
    m_replyTimer.Restart();
    if (reply.size() < 3) return;
    const std::string key = reply.substr(0, 3);
    if (key == "VOL") MainVolumeReply(reply);
    else if (key == "MVL" || key == "MSV") ZoneVolumeReply(reply);
    else if (key == "SRC" || key == "MSC" || key == "SSC") SourceReply(reply);
    else if (key == "PWR" || key == "MPW" || key == "MSP") PowerReply(reply);
    else if (key == "AMT" || key == "MAM" || key == "MSM") MuteReply(reply);
    else if (key == "VMT") {
        if (At(reply, 4) == '1') Trace(". Video Mute Off");
        if (At(reply, 4) == '2') Trace(". Video Mute On");
    } else if (key == "TOB" || key == "TOT") ToneReply(reply);
    else if (key == "SUR" || key == "THX" || key == "ADV" || key == "MDA" || key == "NGT") {
        if (reply.size() > 4) ParseModeStatus(key.c_str(), reply[4]);
    } else if (key == "AST") {
        if (reply.size() > 4 && reply[4] != m_cAutoStatusLevel) Queue(std::string("AST:") + m_cAutoStatusLevel);
        m_nStatusPeriod = kStatusPeriod;
    } else if (key == "TFQ" || key == "MTF") {
        // The internal tuners that the link does not give the frame to themselves.
        for (CMarantzSRTuner* tuner : {m_tuners[kTuner1], m_tuners[kTuner2]})
            if (tuner && !tuner->Bridge()) tuner->ProcessReply(reply.c_str(), static_cast<int>(reply.size()) + 1);
    }
}

void CMarantzSR::MainVolumeReply(const std::string& text) {
    if (m_volumeTimer.Elapsed() < kVolumeEchoMs) return;
    int device = 0;
    int volume = 0;
    if (At(text, 5) != 'Z') {
        const std::optional<int> number = NumberAt4(text);
        if (!number) return;
        device = Model() == Model::kSR5005 ? *number / 10 : *number;
        switch (Model()) {
            case Model::kSR9600: volume = (device + 800) * 10 / 98; break;
            case Model::kSR8500: volume = (device + 100) * 100 / 118; break;
            default: volume = (device + 72) * 100 / 90; break;
        }
    }
    Trace("..Vol %d", volume);
    Zone(0)->m_nLastDeviceVolume = device;
    Zone(0)->RegisterVolume(volume);
}

void CMarantzSR::ZoneVolumeReply(const std::string& text) {
    if (m_volumeTimer.Elapsed() < kVolumeEchoMs) return;
    const bool speaker = text[1] == 'S';
    CAudioZone* zone = nullptr;
    if (At(text, 3) == ':') {
        zone = speaker ? ZoneByLogicalID(3) : ZoneByLogicalID(1);
        if (!zone && speaker) zone = ZoneByLogicalID(4);
    } else if (At(text, 3) == '=') {
        zone = ZoneByLogicalID(speaker ? 5 : 2);
    }
    const std::optional<int> attenuation = NumberAt4(text);
    if (!attenuation) return;
    const int volume = (*attenuation + 90) * 100 / 90;
    Trace("..Vol %d", volume);
    if (!zone) return;
    zone->m_nLastDeviceVolume = *attenuation;
    zone->RegisterVolume(volume);
}

CAudioZone* CMarantzSR::Twin(const CAudioZone* zone) const {
    if (!zone || !marantz::HasTwinZones(Model())) return nullptr;
    switch (zone->LogicalID()) {
        case 1: return ZoneByLogicalID(3);
        case 3: return ZoneByLogicalID(1);
        case 2: return Model() == Model::kSR8002 ? ZoneByLogicalID(5) : nullptr;
        case 5: return ZoneByLogicalID(2);
        default: return nullptr;
    }
}

void CMarantzSR::RegisterSourceReport(CAudioZone* zone, int sourceId) {
    zone->RegisterCurrentSource(sourceId);
    if (CAudioZone* twin = Twin(zone)) twin->RegisterCurrentSource(sourceId);
}

CAudioSource* CMarantzSR::FindSourceByInput(char input, int* position) {
    const bool older = ComponentType() < marantz::kSR6004Type;
    if (Model() == Model::kSR5005) {
        if (input == 'F' || input == 'G') input = 'E';
    } else if (input == 'G' || input == 'H') {
        input = 'F';
    }
    if (older && (input == 'K' || input == 'L')) input = 'J';
    for (int i = 0; i < MaxSources(); ++i) {
        if (Source(i)->InputID() == static_cast<unsigned char>(input)) {
            if (position) *position = i;
            return Source(i);
        }
    }
    return nullptr;
}

void CMarantzSR::SourceReply(const std::string& text) {
    if (m_bSkipNextSourceReport) {
        m_bSkipNextSourceReport = 0;
        return;
    }
    CAudioZone* zone = nullptr;
    if (text[0] == 'S' && text[1] == 'R') {
        zone = Zone(0);
    } else if (At(text, 3) == ':') {
        zone = ZoneByLogicalID(1);
        if (!zone) zone = ZoneByLogicalID(3);
        if (!zone) zone = ZoneByLogicalID(4);
    } else if (At(text, 3) == '=') {
        zone = ZoneByLogicalID(2);
        if (!zone) zone = ZoneByLogicalID(5);
    }
    if (!zone || text.size() <= 5) return;
    const char input = text[5];
    int position = -1;
    CAudioSource* source = FindSourceByInput(input, &position);
    if (!source) {
        RegisterSourceReport(zone, -1);
    } else {
        Trace(". Source: %s", NarrowText(source->InputName()).c_str());
        // A report from before our last source change.
        if (m_sourceTimer.Elapsed() < kSourceEchoMs && position != m_nLastRequestedSource) {
            Trace("> ignore");
            return;
        }
        RegisterSourceReport(zone, source->ID());
    }
    QueryFrequency(zone, input);
}

void CMarantzSR::QueryFrequency(const CAudioZone* zone, char input) {
    const int logicalId = zone->LogicalID();
    const bool amFm = input == 'F' || input == 'G' || input == 'H' || (input == 'E' && Model() == Model::kSR5005);
    const bool second = (input == 'J' || input == 'K' || input == 'L') && ComponentType() <= marantz::kSR6004Type;
    if (!amFm && !second) return;
    Trace(". query frequency...");
    if (amFm) Queue(logicalId == 1 || logicalId == 3 || logicalId == 4 ? "MTF:?" : logicalId == 2 ? "MTF=?" : "TFQ:?");
    else Queue(logicalId == 1 || logicalId == 3 ? "MTF*?" : logicalId == 2 ? "MTF#?" : "TFQ*?");
}

void CMarantzSR::PowerReply(const std::string& text) {
    CAudioZone* zone = nullptr;
    const char separator = At(text, 3);
    if (text[0] == 'P') zone = Zone(0);
    else if (text[1] == 'P') zone = separator == ':' ? ZoneByLogicalID(1) : separator == '=' ? ZoneByLogicalID(2) : nullptr;
    else if (separator == '=') zone = ZoneByLogicalID(5);
    else if (separator == ':') zone = ZoneByLogicalID(3) ? ZoneByLogicalID(3) : ZoneByLogicalID(4);
    if (!zone) return;
    if (At(text, 4) == '1') {
        Trace(". Zone Power Off: %s", NarrowText(zone->Name()).c_str());
        if (Model() == Model::kSR5005 && m_sourceTimer.Elapsed() < kSR5005PowerOffEchoMs) {
            Trace("> ignore");
            return;
        }
        if (zone->IsOn()) {
            SaveActiveSource(zone);
            zone->RegisterIsOn(0, 1);
        }
    } else if (At(text, 4) == '2') {
        Trace(". Zone Power On: %s", NarrowText(zone->Name()).c_str());
        if (!zone->IsOn()) zone->RegisterIsOn(1, 1);
    }
}

void CMarantzSR::MuteReply(const std::string& text) {
    CAudioZone* zone = nullptr;
    const bool zoneB = At(text, 3) == '=';
    if (text[0] == 'A') zone = Zone(0);
    else if (text[1] == 'A') zone = ZoneByLogicalID(zoneB ? 2 : 1);
    else if (zoneB) zone = ZoneByLogicalID(5);
    else zone = ZoneByLogicalID(3) ? ZoneByLogicalID(3) : ZoneByLogicalID(4);
    if (!zone) return;
    if (At(text, 4) == '1' && zone->MuteState()) {
        Trace(". Audio Mute Off");
        zone->RegisterMute(0);
    } else if (At(text, 4) == '2' && !zone->MuteState()) {
        Trace(". Audio Mute On");
        zone->RegisterMute(1);
    }
}

void CMarantzSR::ToneReply(const std::string& text) {
    const std::optional<int> dB = NumberAt4(text);
    if (!dB) return;
    const bool bass = text[2] == 'B';
    const int value = (*dB + 6) * 100 / 12;
    Trace(bass ? ". Bass %d" : ". Treble %d", value);
    int& last = bass ? m_nLastBass : m_nLastTreble;
    if (m_toneTimer.Elapsed() <= kToneEchoMs && *dB == last) return;
    Zone(0)->SoundAttrib(bass ? 0 : 1, value);
    last = *dB;
    BroadcastZoneSoundAttribs(Zone(0), nullptr);
}

void CMarantzSR::ParseModeStatus(const char* key, char status) {
    if (ComponentType() < marantz::kSR6004Type) return;
    int category = -1;
    int attribute = -1;
    switch (key[0]) {
        case 'S': category = 0, attribute = 2; break;
        case 'T': category = 0, attribute = 2, status = static_cast<char>(status + 0x80); break;
        case 'M': category = 1, attribute = 3; break;
        case 'A':
            if (!marantz::IsSR6004Kind(Model())) return;
            category = 2, attribute = 4;
            break;
        case 'N':
            if (marantz::IsSR6004Kind(Model())) attribute = 5;
            else if (marantz::IsSR8002Kind(Model())) attribute = 4;
            else return;
            break;
        default: return;
    }
    int option = -1;
    if (category >= 0) {
        CModeCategory* modes = ModeCategory(category);
        for (int i = 0; modes && i < modes->NOptions(); ++i) {
            if (modes->OptionBYTE(i) == static_cast<std::uint8_t>(status)) {
                option = i;
                break;
            }
        }
        if (option < 0) {
            Trace(". unknown Listen Mode");
            return;
        }
        Trace(". %s", NarrowText(modes->OptionName(option)).c_str());
    }
    Zone(0)->SoundAttrib(attribute, option);
    m_bSoundAttribsChanged = 1;
    BroadcastZoneSoundAttribs(Zone(0), nullptr);
}
