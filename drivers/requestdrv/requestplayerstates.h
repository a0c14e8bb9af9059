#pragma once
#include <cstdint>

// What every ReQuest player keeps of its server alike: its player state, the action the server
// took by itself that waits for the idle pass, and the times that tell an echo and a track's end.
struct CRequestPlayerStates {
    // Player states.
    static constexpr int kStopped = 1001;
    static constexpr int kPlaying = 1002;
    // Server actions waiting for the idle pass.
    static constexpr int kNoAction = -1;
    static constexpr int kStoppedAtServer = 0;
    static constexpr int kPlayedAtServer = 1;
    static constexpr int kPausedAtServer = 2;
    static constexpr int kTrackEnded = 3;
    // A server action this soon after the last command sent is that command's echo.
    static constexpr std::uint32_t kEchoMs = 500;
    // A stop this close to the track's length is its end.
    static constexpr int kTrackEndSeconds = 5;
};
