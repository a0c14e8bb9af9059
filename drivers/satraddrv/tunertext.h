#pragma once
#include <string>

#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/narrowtext.h"

// A text of the tuner state (station, artist, title) takes a new value; a change is marked so that
// the core publishes it.
inline void StoreTunerText(CAudioTuner& tuner, CLockedText& stored, const std::string& text) {
    if (NarrowText(stored) == text) return;
    stored = text.c_str();
    tuner.MarkChanged();
}
