/*
 * Sends wave clips to panel devices at the speed they are played. Play stores a stream under its
 * client and sink, and sends nothing itself. Later calls of Tick work out from the elapsed time
 * how far the stream may have got, send PCM up to there and finish with the end record.
 */
#include "varkel/panels/audiostreams.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "varkel/runtime/serverhost.h"

void CAudioStreams::Play(CServerClient* client, std::int16_t sink, std::shared_ptr<const CWaveClip> clip, std::size_t offset,
                         std::uint32_t now) {
    const std::size_t block = std::max<std::size_t>(clip->format.nBlockAlign, 1);
    // Rounds down to a whole block, so that samples and channels stay aligned: with blocks of 4,
    // offset 10 becomes 8. An offset past the end becomes the clip's size, and Tick then sends
    // just the end record.
    offset = std::min(offset - offset % block, clip->pcm.size());
    m_streams[{client, sink}] = Stream{std::move(clip), offset, offset, now};
}

void CAudioStreams::Stop(CServerClient* client, std::int16_t sink) { m_streams.erase({client, sink}); }

void CAudioStreams::ClientGone(CServerClient* client) {
    std::erase_if(m_streams, [client](const auto& entry) { return entry.first.first == client; });
}

void CAudioStreams::Tick(std::uint32_t now) {
    for (auto at = m_streams.begin(); at != m_streams.end();) {
        auto& [key, stream] = *at;
        const platform::WAVEFORMATEX& format = stream.clip->format;
        const std::size_t block = std::max<std::size_t>(format.nBlockAlign, 1);
        // The cut to 32 bits keeps the elapsed time right when the tick count wraps.
        const std::uint64_t elapsed = static_cast<std::uint32_t>(now - stream.startTick);
        // What the device has played by now, and a second more.
        const std::uint64_t allowed = stream.start + (elapsed + kLeadMs) * format.nAvgBytesPerSec / 1000;
        // A tenth of a second in whole blocks, and at least one block: 22050 bytes per second give
        // 2205, which blocks of 4 bring down to 2204.
        const std::size_t chunk = std::max<std::size_t>(format.nAvgBytesPerSec * kChunkMs / 1000 / block * block, block);
        bool reached = true;
        // The limit is tested before a chunk and not within it, so the last chunk may pass it by
        // less than its own length. At 8000 bytes per second the first tick allows 8000 bytes,
        // which is ten chunks of 800.
        while (reached && stream.sent < stream.clip->pcm.size() && stream.sent < allowed) {
            const std::size_t length = std::min(chunk, stream.clip->pcm.size() - stream.sent);
            CQMMSG audio(0, kMsgAudio);
            audio.PutInt(static_cast<std::int32_t>(length));
            audio.PutData(stream.clip->pcm.data() + stream.sent, static_cast<int>(length));
            reached = CServerHost::SendToClient(key.first, key.second, audio) != 0;
            stream.sent += length;
        }
        // The end follows the last bytes directly, so it can reach the device up to about a second
        // before they have been played.
        if (reached && stream.sent >= stream.clip->pcm.size()) {
            CQMMSG end(0, kMsgEnd);
            CServerHost::SendToClient(key.first, key.second, end);
        }
        // A failed send drops the stream without an end record.
        if (!reached || stream.sent >= stream.clip->pcm.size())
            at = m_streams.erase(at);
        else
            ++at;
    }
}
