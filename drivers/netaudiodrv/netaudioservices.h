#pragma once

// The plug-in's service types: the streaming music service, the SHOUTcast and the TuneIn radio
// directories.
constexpr int kRhapsodyService = 1007;
constexpr int kShoutCastService = 1010;
constexpr int kTuneInService = 1011;

constexpr bool IsNetAudioService(int type) {
    return type == kRhapsodyService || type == kShoutCastService || type == kTuneInService;
}
