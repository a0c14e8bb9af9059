// The players' MP3 fixture: seconds of a 440 Hz tone at 128 kbit/s, made with the encoder.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "tests/support/mp3toneencoder.h"

namespace qmtest {

inline std::string Tone(int seconds) {
    std::string mp3 = EncodeTone(seconds);
    EXPECT_FALSE(mp3.empty());
    return mp3;
}

}  // namespace qmtest
