// What the PT-7010A reports: answers to commands, the zones' status messages and the tuner's
// frequency reports, as zone and tuner state.

#include "drivers/sherbourndrv/sherbournPT.h"
#include "drivers/sherbourndrv/sherbournPTTuner.h"
#include "drivers/sherbourndrv/sherbourninputs.h"
#include "drivers/sherbourndrv/sherbournnumber.h"

namespace {

// A status message: power at index 4, the input's status digit at 6, the volume from 15 on.
constexpr std::size_t kStatusMinLength = 19;
constexpr std::size_t kStatusPower = 4;
constexpr std::size_t kStatusInput = 6;
constexpr std::size_t kStatusVolume = 15;
constexpr std::size_t kVolumeDigits = 9;
constexpr std::size_t kTunerReportMinLength = 10;

// Per zone: the third code character of power on, power off, mute on and mute off.
struct CZoneReplies {
    char on, off, muteOn, muteOff;
};
// Indexed by zone, because the same letter differs between zones: "11R" is mute off in the Main
// Zone, "13R" is mute on in Zone 2.
constexpr CZoneReplies kReplies[] = {{'2', '3', 'Q', 'R'}, {'N', 'P', 'R', 'S'}};

// The input a select code names, and the zone it selects in; -1 when it names none.
int InputSelected(const std::string& code, int* zoneIndex) {
    for (int i = 0; i < sherbourn::kNInputs; ++i) {
        if (code == sherbourn::kInputs[i].mainCode) {
            *zoneIndex = CSherbournPT::kMainZone;
            return i;
        }
        // An input may have no Zone 2 code, so the pointer is tested before the comparison.
        if (sherbourn::kInputs[i].zone2Code && code == sherbourn::kInputs[i].zone2Code) {
            *zoneIndex = CSherbournPT::kZone2;
            return i;
        }
    }
    return -1;
}

// An unknown digit gives -1, which RegisterInput shows as no source.
int InputOfStatusDigit(char digit) {
    for (int i = 0; i < sherbourn::kNInputs; ++i)
        if (sherbourn::kInputs[i].statusDigit == digit) return i;
    return -1;
}

// The device's volume runs to 960 for 100 %.
int VolumePercent(long long volume) { return static_cast<int>(volume * 5 / 48); }

}  // namespace

void CSherbournPT::ParseReply(const std::string& text) {
    if (text.size() < 3) return;
    const std::string code = text.substr(0, 3);
    if (code == "14M" || code == "14N") {
        // The length check covers the fixed indexes ParseStatus reads, since a message cut short
        // by the next start byte still arrives here.
        if (text.size() >= kStatusMinLength) ParseStatus(Zone(code == "14M" ? kMainZone : kZone2), text);
        return;
    }
    if (code == "14J") {
        if (text.size() < kTunerReportMinLength) return;
        if (text[3] == 'F') Trace(". FM %.1f", static_cast<double>(sherbourn::NumberAt(text, 5, 5)) * 0.01);
        else if (text[3] == 'A') Trace(". AM %d", static_cast<int>(sherbourn::NumberAt(text, 5, 5)));
        if (m_pTuner) m_pTuner->ApplyTunerReply(text);
        return;
    }
    int zoneIndex = -1;
    if (const int input = InputSelected(code, &zoneIndex); input >= 0) {
        Trace(". Source %s", sherbourn::kInputs[input].name);
        if (CAudioZone* zone = Zone(zoneIndex)) RegisterInput(zone, input);
        EndTunerSeek();
        return;
    }
    // Must come before the prefix test below, which would take these band answers for Main Zone
    // power or mute answers.
    if (code == "11y" || code == "11z") {
        if (m_pTuner) m_pTuner->ApplyTunerReply(text);
        return;
    }
    if (code.compare(0, 2, "11") == 0) ParseZoneReply(kMainZone, code[2]);
    else if (code.compare(0, 2, "13") == 0) ParseZoneReply(kZone2, code[2]);
}

// Power and mute answers; c is the code's third character.
void CSherbournPT::ParseZoneReply(int zoneIndex, char c) {
    CAudioZone* zone = Zone(zoneIndex);
    if (!zone) return;
    const CZoneReplies& replies = kReplies[zoneIndex];
    const char* name = zoneIndex == kMainZone ? "MainZone" : "Zone2";
    if (c == replies.on) {
        Trace(". %s PowerOn", name);
        zone->RegisterIsOn(1, 1);
        // The power answer tells neither input nor volume, so the full status is requested at
        // once; restarting the timer then counts the next poll from here.
        QueryZoneStatus(zone);
        m_pollTimer.Restart();
    } else if (c == replies.off) {
        Trace(". %s PowerOff", name);
        // Saved before the zone is registered as off, and skipped when a repeated answer finds it
        // off already.
        if (zone->IsOn()) SaveLastSource(zone);
        zone->RegisterIsOn(0, 1);
        EndTunerSeek();
    } else if (c == replies.muteOn) {
        if (!zone->MuteState()) zone->RegisterMute(1);
    } else if (c == replies.muteOff) {
        if (zone->MuteState()) zone->RegisterMute(0);
    }
}

void CSherbournPT::RegisterInput(CAudioZone* zone, int inputId) {
    CAudioSource* input = nullptr;
    for (int i = 0; i < MaxSources() && !input; ++i)
        if (Source(i)->InputID() == inputId) input = Source(i);
    // A negative id, an id without a source and an input that is not configured all end as no
    // source.
    if (inputId < 0 || !input || !input->InputConfigured()) {
        zone->RegisterCurrentSource(-1);
        return;
    }
    zone->RegisterCurrentSource(input->ID());
    // Status messages come through here too, so each one that shows the tuner input also asks for
    // the frequency again.
    if (inputId == sherbourn::kTunerInput) QueryTuner();
}

void CSherbournPT::ParseStatus(CAudioZone* zone, const std::string& text) {
    if (!zone) return;
    // Taken before RegisterInput changes the active source, so that leaving the tuner can be
    // recognised below.
    const CAudioSource* before = SourceByID(zone->ActiveSourceID());
    const int on = text[kStatusPower] == '1' ? 1 : 0;
    zone->RegisterIsOn(on, 1);
    // A zone that is off has no source whatever its input digit says, so switching off while on
    // the tuner also ends a seek.
    RegisterInput(zone, on ? InputOfStatusDigit(text[kStatusInput]) : -1);
    const CAudioSource* after = SourceByID(zone->ActiveSourceID());
    if (after != before && before && before->InputID() == sherbourn::kTunerInput) EndTunerSeek();
    zone->RegisterVolume(VolumePercent(sherbourn::NumberAt(text, kStatusVolume, kVolumeDigits)));
}
