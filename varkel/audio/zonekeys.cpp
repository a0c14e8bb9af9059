// The zone actions of a room keypad's keys and the media system a zone plays.
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

namespace {
// The category of media systems (media-server streams).
constexpr int kMediaCategory = 3;
}  // namespace

void CAudioZone::PlusPressed(int mode) { CCallLog::Record("PlusPressed(%d, %d)", ID(), mode); }
void CAudioZone::MinusPressed(int mode) { CCallLog::Record("MinusPressed(%d, %d)", ID(), mode); }
// Next and Prev step the zone's active tuner through its stations.
void CAudioZone::PrevPressed(int mode) {
    CCallLog::Record("PrevPressed(%d, %d)", ID(), mode);
    if (CAudioTuner* tuner = ActiveTuner()) tuner->PrevPressed();
}
void CAudioZone::NextPressed(int mode) {
    CCallLog::Record("NextPressed(%d, %d)", ID(), mode);
    if (CAudioTuner* tuner = ActiveTuner()) tuner->NextPressed();
}
void CAudioZone::PlayPressed(int mode) { CCallLog::Record("PlayPressed(%d, %d)", ID(), mode); }
void CAudioZone::PausePressed(int mode) { CCallLog::Record("PausePressed(%d, %d)", ID(), mode); }
void CAudioZone::StopPressed(int mode) { CCallLog::Record("StopPressed(%d, %d)", ID(), mode); }
void CAudioZone::OnOffPressed() { CCallLog::Record("OnOffPressed(%d)", ID()); }
void CAudioZone::ProcessIRCode(int code, int flags, void*) { CCallLog::Record("ProcessIRCode(%d, %d, %d)", ID(), code, flags); }
void CAudioZone::RepeatPressed(int mode) { CCallLog::Record("RepeatPressed(%d, %d)", ID(), mode); }
void CAudioZone::RandomPressed(int mode) { CCallLog::Record("RandomPressed(%d, %d)", ID(), mode); }
void CAudioZone::AddPressed(int mode) { CCallLog::Record("AddPressed(%d, %d)", ID(), mode); }
void CAudioZone::SearchPressed(int mode, int forward) {
    CCallLog::Record("SearchPressed(%d, %d, %d)", ID(), mode, forward);
}
void CAudioZone::RestartLocalKeysTime() { CCallLog::Record("RestartLocalKeysTime(%d)", ID()); }

CSystemComponent* CAudioZone::ActiveMP3() const {
    CAudioZoneCtlr* controller = Controller();
    CAudioSource* source = controller ? controller->SourceByID(ActiveSourceID()) : nullptr;
    CSystem* system = CSystem::Instance();
    CSystemComponent* feeder = source && system ? system->ComponentByID(source->SysCompID()) : nullptr;
    return feeder && system->ComponentCategory(feeder) == kMediaCategory ? feeder : nullptr;
}

int CAudioZoneCtlr::NSourcesActive() const {
    int n = 0;
    for (int i = 0; i < MaxSources(); ++i) n += Source(i)->InputConfigured() ? 1 : 0;
    return n;
}
