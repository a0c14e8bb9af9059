#pragma once
#include "common/qmstring.h"

class CQMMSG;

// How tuners put their choice lists and preset lists into the core's messages.
struct CTunerChoice {
    const char* name;
    int value;
};

// The current value, the count, then each choice's name and value.
void PutTunerChoices(CQMMSG* msg, int current, const CTunerChoice* choices, int count);
// The choice between the core's global presets (0) and the tuner's own (1).
void PutPresetSourceChoices(CQMMSG* msg, int useTunerPresets);
// One preset of a list: its index, name, an empty text (left out for legacy clients), 0, 0.
void PutTunerPreset(CQMMSG* msg, int index, const CQMString& name, int legacy);
// The count, then each preset, indexed from 0.
void PutTunerPresets(CQMMSG* msg, const CQMString* names, int count, int legacy);
