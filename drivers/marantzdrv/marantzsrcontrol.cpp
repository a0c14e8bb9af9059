// The receiver's commands: what the core asks of a zone, as Marantz command texts.
#include "drivers/marantzdrv/marantzcommand.h"
#include "drivers/marantzdrv/marantzi.h"
#include "drivers/marantzdrv/marantzsr.h"
#include "drivers/marantzdrv/marantzsrtuner.h"
#include "drivers/marantzdrv/marantztext.h"
#include "drivers/marantzdrv/marantztypes.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/modecategory.h"
#include "varkel/runtime/narrowtext.h"

using marantz::Model;
using marantz::Printf;

namespace {

constexpr const char* kSource = "marantzSR";
constexpr int kPowerOnReplyTimeout = 3000;
constexpr int kSR5005PowerOnHoldOff = 2500;
constexpr int kZonePowerOnHoldOff = 4000;
constexpr int kSourceReplyTimeout = 4000;

// The command families of the logical zone ids: power, source, mute.
struct CZoneFamily {
    const char* power;
    const char* source;
    const char* mute;
};
constexpr CZoneFamily kFamilies[] = {
    {"PWR:", "SRC:", "AMT:"}, {"MPW:", "MSC:", "MAM:"}, {"MPW=", "MSC=", "MAM="},
    {"MSP:", "MSC:", "MSM:"}, {"MSP:", "MSC:", "MSM:"}, {"MSP=", "MSC=", "MSM="},
};
const CZoneFamily* FamilyOf(const CAudioZone* zone) {
    const int id = zone ? zone->LogicalID() : -1;
    return id >= 0 && id <= 5 ? &kFamilies[id] : nullptr;
}

// The main zone's level in the receiver's own units, and the text that sets it.
struct CMainVolume {
    int low, high;
    const char* up;
    const char* down;
};
CMainVolume MainVolumeOf(Model model) {
    switch (model) {
        case Model::kSR5005: return {-71, 18, "VOL:0+%02d0", "VOL:0%03d0"};
        case Model::kSR9600: return {-800, 180, "VOL:0+%03d", "VOL:0%04d"};
        case Model::kSR8500: return {-99, 18, "VOL:0+%02d", "VOL:0%03d"};
        default: return {-71, 18, "VOL:0+%02d", "VOL:0%03d"};
    }
}
int MainDeviceVolume(Model model, int volume) {
    switch (model) {
        case Model::kSR9600: return volume * 98 / 10 - 800;
        case Model::kSR8500: return volume * 117 / 100 - 99;
        default: return volume * 89 / 100 - 71;
    }
}

}  // namespace

int CMarantzSR::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int position = ZoneIndex(zone);
    const int sourcePosition = SourceIndex(source);
    const CZoneFamily* family = FamilyOf(zone);
    if (position < 0 || sourcePosition < 0 || !family) return 0;
    Trace("\nSetActiveSource zone %d source idx %d", position, sourcePosition);
    m_nLastRequestedSource = sourcePosition;
    const int logicalId = zone->LogicalID();
    bool justOn = false;
    if (!zone->IsOn()) {
        auto* powerOn = new CMarantzCommand((std::string(family->power) + "2").c_str());
        if (logicalId == 0 && Model() == Model::kSR5005) {
            powerOn->SetHoldOff(kSR5005PowerOnHoldOff);
        } else if (logicalId == 0) {
            powerOn->SetReplyTimeout(kPowerOnReplyTimeout);
        } else {
            // The receiver reports the zone's old source as it comes on.
            powerOn->SetHoldOff(kZonePowerOnHoldOff);
            m_bSkipNextSourceReport = 1;
            justOn = true;
        }
        QueueCommand(powerOn);
        m_sourceTimer.Restart();
    }
    const bool sr5005 = Model() == Model::kSR5005;
    char input = static_cast<char>(source->InputID());
    if (ComponentType() >= marantz::kSR6004Type && !sr5005) input = FoldTunerInput(input, kTuner1);
    if (logicalId > 0 && justOn) {
        const char folded = sr5005 ? input : FoldTunerInput(input, kTuner1);
        input = folded != input ? folded : FoldTunerInput(input, kTuner2);
    }
    std::string select = family->source;
    if (logicalId == 3 && marantz::IsSR6004Kind(Model())) select[0] = 'S';
    select += input;
    Queue(select, kSourceReplyTimeout);
    m_sourceTimer.Restart();
    zone->RegisterSourceIsOn(source->ID());
    if (CAudioZone* twin = Twin(zone)) twin->RegisterCurrentSource(source->ID());
    return 1;
}

char CMarantzSR::FoldTunerInput(char input, TunerSlot slot) const {
    const CMarantzSRTuner* tuner = m_tuners[slot];
    const char plain = slot == kTuner1 ? 'F' : 'J';
    if (input != plain || !tuner) return input;
    return static_cast<char>(plain + (tuner->IsBandFM() ? 1 : 2));
}

int CMarantzSR::SetMute(CAudioZone* zone, int on) {
    Trace("SetMute %d, zone %d", on, ZoneIndex(zone));
    if (const CZoneFamily* family = FamilyOf(zone)) Queue(std::string(family->mute) + (on ? "2" : "1"));
    return 1;
}

int CMarantzSR::SetZoneVolume(CAudioZone* zone, int volume) {
    CMarantzInterface* link = MarantzInterface();
    const int position = ZoneIndex(zone);
    if (!link || position < 0) return 0;
    Trace("SetZoneVolume zone %d volume %d", position, volume);
    const int logicalId = zone->LogicalID();
    if (logicalId < 0) return 1;
    std::string text;
    if (logicalId == 0) {
        const CMainVolume range = MainVolumeOf(Model());
        int v = MainDeviceVolume(Model(), volume);
        // A value the receiver already shows would change nothing there: go one step further.
        if (Model() != Model::kSR9600 && v == zone->m_nLastDeviceVolume) {
            if (volume > zone->RegisteredVolume() && v < range.high) ++v;
            else if (volume < zone->RegisteredVolume() && v > range.low) --v;
        }
        text = Printf(v >= 0 ? range.up : range.down, v);
    } else {
        const int attenuation = 90 - (volume * 90 + 50) / 100;
        const bool speaker = logicalId >= 3;
        const bool zoneB = logicalId == 2 || logicalId == 5;
        text = Printf("%s%c0-%02d", speaker ? "MSV" : "MVL", zoneB ? '=' : ':', attenuation);
    }
    auto* command = new CMarantzCommand(text.c_str());
    command->SetKey(CMarantzCommand::KeyOf(CMarantzCommand::kVolume, position));
    link->RemoveVolumeCommands(command->Key());
    m_volumeTimer.Restart();
    link->AddCommand(command);
    return 1;
}

int CMarantzSR::ZoneCommand(CAudioZone* zone, int command, int, int) {
    const CZoneFamily* family = FamilyOf(zone);
    if (!zone) {
        AssertWrap(kSource, 1088);
        return 0;
    }
    switch (command) {
        case kCmdMuteToggle:
            return SetMute(zone, zone->MuteState() ? 0 : 1);
        case kCmdZoneOn:
            if (const int selected = zone->SetDefaultSource()) return selected;
            if (family) Queue(std::string(family->power) + "2");
            return 1;
        case kCmdZoneOff:
            if (family) {
                // A speaker zone goes off with its pre-out.
                if (zone->LogicalID() >= 3) Queue(std::string(zone->LogicalID() == 5 ? "MPW=" : "MPW:") + "1");
                Queue(std::string(family->power) + "1");
            }
            SaveActiveSource(zone);
            return 1;
        default:
            return 1;
    }
}

void CMarantzSR::SaveActiveSource(CAudioZone* zone) {
    if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
}

int CMarantzSR::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    CModeCategory* modes = ModeCategory(category);
    if (!CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option) || !modes) return 0;
    Trace("\nset listen mode: %s", NarrowText(modes->OptionName(option)).c_str());
    Queue(NarrowText(modes->OptionData(option)));
    return 1;
}

int CMarantzSR::ExecuteCommand(CServerClient*, int position) {
    Trace("\nExecuteCommand: %s", NarrowText(CommandName(position)).c_str());
    const auto& commands = marantz::Commands(Model());
    if (position >= 0 && position < static_cast<int>(commands.size()))
        Queue(commands[static_cast<std::size_t>(position)].text);
    return 1;
}

int CMarantzSR::AdjustSound(CAudioZone* zone, int which, int value) {
    if (ZoneIndex(zone) != 0 || (which != 0 && which != 1)) return 0;
    const int dB = (value + 2) / 8 - 6;
    const bool bass = which == 0;
    Trace(bass ? "\nAdjust Bass %d (dB:%d)" : "\nAdjust Treble %d (dB:%d)", value, dB);
    const char* key = bass ? "TOB" : "TOT";
    const std::string text = dB >= 0 ? Printf("%s:0+%02d", key, dB) : Printf("%s:0%03d", key, dB);
    if (CMarantzInterface* link = MarantzInterface()) {
        auto* command = new CMarantzCommand(text.c_str());
        command->SetKey(CMarantzCommand::KeyOf(bass ? CMarantzCommand::kBass : CMarantzCommand::kTreble, 0));
        link->RemoveVolumeCommands(command->Key());
        link->AddCommand(command);
    }
    (bass ? m_nLastBass : m_nLastTreble) = dB;
    m_toneTimer.Restart();
    return 1;
}
