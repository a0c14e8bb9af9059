#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "varkel/panels/waveclip.h"

class CServerClient;

// The audio the messaging service plays to the panels' wave devices: each stream goes to one
// device's sink as 6004 {length, PCM} records, paced at the format's byte rate and never more than
// about a second ahead of it, then 5014. One stream per device sink: a new one replaces it; the
// device's 5070 stops it, and a client that goes ends its streams.
class CAudioStreams {
public:
    static constexpr std::int16_t kMsgAudio = 6004;
    static constexpr std::int16_t kMsgEnd = 5014;
    static constexpr std::uint32_t kLeadMs = 1000;
    static constexpr std::uint32_t kChunkMs = 100;

    // Plays the clip's bytes from offset (kept to whole blocks) to the end.
    void Play(CServerClient* client, std::int16_t sink, std::shared_ptr<const CWaveClip> clip, std::size_t offset, std::uint32_t now);
    void Stop(CServerClient* client, std::int16_t sink);
    void ClientGone(CServerClient* client);
    // Sends what the pace allows.
    void Tick(std::uint32_t now);
    bool Streaming() const { return !m_streams.empty(); }
    bool Playing(CServerClient* client, std::int16_t sink) const { return m_streams.count({client, sink}) != 0; }

private:
    struct Stream {
        std::shared_ptr<const CWaveClip> clip;
        std::size_t start = 0;  // the first byte played
        std::size_t sent = 0;   // of the clip
        std::uint32_t startTick = 0;
    };
    std::map<std::pair<CServerClient*, std::int16_t>, Stream> m_streams;
};
