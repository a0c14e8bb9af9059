#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmstring.h"

// A component's now-playing text as the remotes' and the keypads' text views ask for and read it.

inline constexpr std::int16_t kMsgWatchText = 4720;
inline constexpr std::int16_t kMsgAskText = 4724;
inline constexpr std::int16_t kMsgNowPlayingText = 4725;
inline constexpr int kNowPlayingLines = 4;

// Asks the core for the component's text at the sink (and to send it again as it changes).
template <typename Client>
void WatchNowPlayingText(Client& client, std::uint16_t sinkId, int componentId) {
    const auto sink = static_cast<std::int16_t>(sinkId);
    CQMMSG watch(sink, kMsgWatchText);
    watch.PutInt(componentId);
    watch.PutInt(sink);
    client.DeliverRecord(&watch);
    CQMMSG ask(sink, kMsgAskText);
    ask.PutInt(componentId);
    client.DeliverRecord(&ask);
}

// The lines of a component's text, as many as the record holds whole, and the status text that
// follows them when its flag is set. None for another record; none for a keypad source's text
// (first int not 0), which is left unread for the keypad view.
struct NowPlayingText {
    std::vector<CQMString> lines;
    std::optional<CQMString> status;
};
std::optional<NowPlayingText> ReadNowPlayingText(CQMMSG& record);
