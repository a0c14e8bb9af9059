#pragma once
#include <cstdint>

#include "platform/wavetypes.h"

class CQMMSG;

// The audio a voice mail reply announces: its format and the value that comes with it (a byte
// length, an accepted flag or a clip token). Reading starts at the record's first data byte; a
// record too short for either leaves both unread and answers false.
struct CVoiceMailAudio {
    platform::WAVEFORMATEX format{};
    std::int32_t value = 0;

    // The format, then the value: the replies to a play (5067) or prompt (5107) request.
    bool ReadFormatFirst(CQMMSG& record);
    // The value, then the format: the reply to a listen request (5075) and the clip's start (5018).
    bool ReadValueFirst(CQMMSG& record);
    bool IsPcm() const { return format.wFormatTag == platform::WAVE_FORMAT_PCM; }
};
