// The transport keys a controller reports from a zone's wall keypad.
#include "varkel/audiotuner.h"
#include "varkel/audiozone.h"
#include "varkel/calllog.h"

// The press is recorded before the tuner is looked up, so it leaves a trace even when the zone has
// no active tuner. The flag goes only into the record, not to the tuner.
void CAudioZone::NextPressed(int flag) {
    CCallLog::Record("NextPressed(%d, %d)", ID(), flag);
    if (CAudioTuner* tuner = ActiveTuner()) tuner->NextPressed();
}

void CAudioZone::PrevPressed(int flag) {
    CCallLog::Record("PrevPressed(%d, %d)", ID(), flag);
    if (CAudioTuner* tuner = ActiveTuner()) tuner->PrevPressed();
}

void CAudioZone::PlayPressed(int flag) { CCallLog::Record("PlayPressed(%d, %d)", ID(), flag); }

void CAudioZone::PausePressed(int flag) { CCallLog::Record("PausePressed(%d, %d)", ID(), flag); }
