#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "varkel/panels/waveclip.h"

class CServerClient;

// Recordings panels upload in pieces (a voice message, a greeting): a start with the format, chunks
// of PCM, an end. One recording per (client, mailbox, kind) is collected; it is checked before it
// is kept (a served format, at most kMaxMs and kMaxBytes), and a client that goes drops its own.
class CAudioUploads {
public:
    static constexpr std::uint32_t kMaxMs = 130000;
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;
    using Key = std::tuple<CServerClient*, std::int32_t, int>;  // client, mailbox, kind

    // False (nothing collected) for a format that is not served; a start replaces a recording begun.
    bool Start(const Key& key, const platform::WAVEFORMATEX& format);
    // False with the reason when the piece is not taken: no recording started, or one grown past the
    // limits (which is then dropped).
    bool Add(const Key& key, const std::uint8_t* bytes, std::size_t count, std::string* why);
    // The whole recording, which is no longer collected; none when none was started.
    std::optional<CWaveClip> Finish(const Key& key);
    void ClientGone(CServerClient* client);

private:
    std::map<Key, CWaveClip> m_recordings;
};
