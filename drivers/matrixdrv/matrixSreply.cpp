// The controller's replies as zone state: volume and mute, tone, source and the full zone status,
// and the tuner status lines, which go to the linked tuners.
#include <vector>

#include "drivers/matrixdrv/matrixS.h"
#include "drivers/matrixdrv/matrixSi.h"
#include "drivers/matrixdrv/matrixfields.h"
#include "drivers/matrixdrv/matrixlevels.h"
#include "drivers/matrixdrv/matrixstuner.h"
#include "drivers/matrixdrv/matrixtext.h"

namespace {

// The first count numbers after the letters; false when the line has fewer.
bool Numbers(const std::string& line, std::size_t letters, std::size_t count, std::vector<int>* values) {
    // Surplus fields are ignored. The values may be partly filled when the result is false, so
    // callers use them only on true.
    const std::vector<std::string> fields = matrix::Fields(line, letters);
    if (fields.size() < count) return false;
    values->assign(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        if (!matrix::Number(fields[i], &(*values)[i])) return false;
    return true;
}

bool Starts(const std::string& line, const char* letters) { return line.rfind(letters, 0) == 0; }

}  // namespace

// Picks the handler by the leading letters and passes their count (4 or 3) as the place where the
// fields start. Lines with other letters, too few fields or an unreadable number change nothing.
void CMatrixS::OnReply(const std::string& line) {
    std::vector<int> values;
    if (Starts(line, "MSST")) {
        // Both tuners get the line, and each one drops it unless the first field is its own input.
        // The added 1 counts the LF that was cut off before, which the tuner's length test
        // expects.
        for (int input : {1, 2})
            if (CMatrixSTuner* tuner = Tuner(input)) tuner->ParseTunerStatus("MSST", line, static_cast<int>(line.size()) + 1);
    } else if (Starts(line, "MGST")) {
        if (Numbers(line, 4, 5, &values)) OnZoneStatus(values);
    } else if (Starts(line, "MVL")) {
        if (Numbers(line, 3, 2, &values)) OnVolume(values);
    } else if (Starts(line, "MBS") || Starts(line, "MTR")) {
        // Tone reports are dropped until the tone timer shows more than 1000 ms.
        if (Numbers(line, 3, 2, &values) && m_toneTimer.Elapsed() > kToneFreezeMs)
            if (CAudioZone* zone = ZoneOfNumber(values[0])) ToneReported(zone, Starts(line, "MBS") ? 0 : 1, values[1]);
    } else if (Starts(line, "MSC")) {
        if (Numbers(line, 3, 2, &values))
            if (CAudioZone* zone = ZoneOfNumber(values[0])) SourceReported(zone, values[1]);
    }
}

void CMatrixS::OnVolume(const std::vector<int>& values) {
    CAudioZone* zone = ZoneOfNumber(values[0]);
    if (!zone) return;
    const int attenuation = values[1];
    // 0 is the loudest, so the scale is turned round: 35 gives (70 - 35) * 100 / 70 = 50 percent.
    // A level also means the zone is no longer muted, while 101 registers mute alone and keeps the
    // last volume.
    if (attenuation < matrix::kMuted) {
        zone->RegisterVolume(matrix::PercentOfAttenuation(attenuation));
        if (zone->MuteState()) {
            Trace(". Mute Off");
            zone->RegisterMute(0);
        }
    } else if (attenuation == matrix::kMuted && !zone->MuteState()) {
        Trace(". Mute On");
        zone->RegisterMute(1);
    }
}

// The fields are zone, attenuation, bass, treble and input: "MGST3,35,0,14,2" is zone 3 at 50
// percent, bass 50, treble 14 * 5 = 70, on input 2.
void CMatrixS::OnZoneStatus(const std::vector<int>& values) {
    CAudioZone* zone = ZoneOfNumber(values[0]);
    if (!zone) return;
    const int input = values[4];
    SourceReported(zone, input);
    // The zone status carries no band or frequency, so an input with a linked tuner gets a further
    // request, on the status queue behind the main commands.
    if (input != 0 && Tuner(input)) QueueStatus(matrix::Format("MGSS%d", input));
    const int attenuation = values[1];
    zone->RegisterVolume(attenuation >= matrix::kMuted ? 0 : matrix::PercentOfAttenuation(attenuation));
    for (int kind : {0, 1}) {
        const int percent = matrix::ToneToPercent(values[2 + kind]);
        // Unlike a single tone reply, a status is broadcast only for a tone that differs from the
        // stored one, so repeated polls stay quiet.
        if (zone->SoundAttrib(kind) == percent) continue;
        zone->SoundAttrib(kind, percent);
        BroadcastZoneSoundAttribs(zone, nullptr);
    }
}

// Input 0 is the zone turned off.
void CMatrixS::SourceReported(CAudioZone* zone, int input) {
    if (input == 0) {
        ZoneOffReported(zone);
        return;
    }
    // Inputs count from 1 and sources from 0. An input without a configured source leaves the zone
    // as it was.
    CAudioSource* source = input >= 1 ? Source(input - 1) : nullptr;
    if (source && source->InputConfigured()) zone->RegisterSourceIsOn(source->ID());
}

void CMatrixS::ZoneOffReported(CAudioZone* zone) {
    // The source must be saved before the zone is registered as off, because the test needs it
    // still on. A repeated off report therefore does not overwrite the saved index.
    if (zone->IsOn() && zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
    zone->RegisterIsOn(0, 1);
}

void CMatrixS::ToneReported(CAudioZone* zone, int kind, int value) {
    zone->SoundAttrib(kind, matrix::ToneToPercent(value));
    BroadcastZoneSoundAttribs(zone, nullptr);
}
