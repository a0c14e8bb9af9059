#pragma once
#include <cstdint>

// The sequence number for the next SSP frame of this process, shared by every Sirius tuner: 2 for
// the first frame, then counting up to 255 and on from 1, never 0. Safe from any thread.
std::uint8_t NextSiriusSequence();
