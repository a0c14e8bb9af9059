#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmstring.h"
#include "varkel/house/controldef.h"

// A component's now-playing text as the remotes' and the keypads' text views ask for and read it.

inline constexpr std::int16_t kMsgWatchText = 4720;
inline constexpr std::int16_t kMsgAskText = 4724;
inline constexpr std::int16_t kMsgNowPlayingText = 4725;
inline constexpr std::int16_t kMsgAskKeypad = 4634;
inline constexpr int kNowPlayingLines = 4;

// Asks the core to send the component's text at the sink as it changes (4720), and then for
// what the ask names now.
template <typename Client>
void WatchComponentText(Client& client, std::uint16_t sinkId, int componentId, std::int16_t ask) {
    const auto sink = static_cast<std::int16_t>(sinkId);
    CQMMSG watch(sink, kMsgWatchText);
    watch.PutInt(componentId);
    watch.PutInt(sink);
    client.DeliverRecord(&watch);
    CQMMSG now(sink, ask);
    now.PutInt(componentId);
    client.DeliverRecord(&now);
}
// The component's now-playing text (4724).
template <typename Client>
void WatchNowPlayingText(Client& client, std::uint16_t sinkId, int componentId) {
    WatchComponentText(client, sinkId, componentId, kMsgAskText);
}
// A keypad source's keys (4634).
template <typename Client>
void WatchKeypadKeys(Client& client, std::uint16_t sinkId, int componentId) {
    WatchComponentText(client, sinkId, componentId, kMsgAskKeypad);
}

// The keys of a keypad source's text (a 4725 of kind 1), as many as it holds whole, without keys
// that would hold keypad views themselves; none for another record (its read position reset).
std::optional<std::vector<CControlDef>> ReadKeypadKeys(CQMMSG& record);

// The lines of a component's text, as many as the record holds whole, and the status text that
// follows them when its flag is set. None for another record; none for a keypad source's text
// (first int not 0), which is left unread for the keypad view.
struct NowPlayingText {
    std::vector<CQMString> lines;
    std::optional<CQMString> status;
};
std::optional<NowPlayingText> ReadNowPlayingText(CQMMSG& record);
