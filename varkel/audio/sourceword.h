#pragma once

// The word by which the panels know a zone's source: its kind in the low 16 bits, what it can do
// in the high ones. The panels choose a source's page from it, and a tuner page its units.
namespace sourceword {

// Kinds.
constexpr int kPlain = 0;
constexpr int kQueuePlayer = 3000;    // a media system with a play queue: its library and Now Playing
constexpr int kStreamPlayer = 3001;   // a media system that plays what it is sent
constexpr int kPlayerWaiting = 3002;  // a media system not ready yet ("Waiting For Media")
constexpr int kTuner = 3100;          // AM/FM, FM in 0.1 MHz (or kHz with kFMInKHz)
constexpr int kXM = 3101;             // satellite only
constexpr int kTvChannels = 3102;     // a keypad's TV channel pages
constexpr int kLayout = 3103;         // a player's transport layout (the token names it)
constexpr int kEuro50kHz = 3104;      // FM in 0.01 MHz
constexpr int kSirius = 3105;         // satellite only
constexpr int kAMFMXM = 3107;
constexpr int kAMFMSirius = 3108;
constexpr int kEuro100kHz = 3109;     // FM in 0.1 MHz, AM in 9 kHz steps
constexpr int kLiveLayout = 3121;     // a keypad's live page (the token names the keypad)
constexpr int kKeypadPage = 3122;     // a keypad's own page kind, with Next and Prev

// Capabilities.
constexpr int kDevicePresets = 0x10000;
constexpr int kFMInKHz = 0x20000;     // the tens digit is the HD sub-channel
constexpr int kInfoLines = 0x100000;
constexpr int kStoresPresets = 0x200000;
constexpr int kSubChannelArrows = 0x400000;
constexpr int kNoSourceView = 0x10000000;  // no page of its own: the panel keeps the source choice up
constexpr int kHD = kFMInKHz | kInfoLines | kSubChannelArrows;

constexpr int Kind(int word) { return word & 0xFFFF; }
constexpr bool IsTunerKind(int kind) { return kind == kTuner || kind == kXM || (kind >= kEuro50kHz && kind <= kEuro100kHz); }
// The icon the panels show for a source of the word, from the panel folder's icon library: what
// the source is, as far as the word tells.
constexpr const char* Icon(int word) {
    const int kind = Kind(word);
    if (IsTunerKind(kind)) return "MAIN\\96PT\\SOURCES\\TUNER";
    if (kind == kLayout) return "MAIN\\96PT\\SOURCES\\DISC";
    if (kind == kTvChannels) return "MAIN\\96PT\\SOURCES\\TV";
    return "MAIN\\96PT\\SOURCES\\INPUT";
}
// The tuner page's satellite shape: satellite-only kinds always, the AM/FM ones never, the
// others on their satellite band.
constexpr bool IsSatelliteMode(int word, bool onSatelliteBand) {
    const int kind = Kind(word);
    if (kind == kXM || kind == kSirius) return true;
    if (kind == kTuner || kind == kEuro50kHz || kind == 3106 || kind == kEuro100kHz) return false;
    return onSatelliteBand;
}

}  // namespace sourceword
