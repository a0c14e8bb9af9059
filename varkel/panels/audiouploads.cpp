/*
 * Collects recordings piece by piece under their key. Start opens one, Add appends within the
 * limits and Finish hands it over. A piece that goes past the limit discards the whole recording,
 * so later pieces are refused until a new Start.
 */
#include "varkel/panels/audiouploads.h"

#include <algorithm>

bool CAudioUploads::Start(const Key& key, const platform::WAVEFORMATEX& format) {
    // Erased before the format is checked, so a refused start also ends the recording begun
    // earlier.
    m_recordings.erase(key);
    if (!IsServedFormat(format)) return false;
    m_recordings[key].format = format;
    return true;
}

bool CAudioUploads::Add(const Key& key, const std::uint8_t* bytes, std::size_t count, std::string* why) {
    const auto found = m_recordings.find(key);
    if (found == m_recordings.end()) {
        *why = "comes without its start";
        return false;
    }
    CWaveClip& clip = found->second;
    // At 8000 bytes per second the time limit gives 1,040,000 bytes. From 129,056 bytes per second
    // on, the 16 MiB decide. The product needs 64 bits: 44100 times 130000 no longer fits in 32.
    const std::uint64_t limit = std::min<std::uint64_t>(kMaxBytes, static_cast<std::uint64_t>(clip.format.nAvgBytesPerSec) * kMaxMs / 1000);
    if (clip.pcm.size() + count > limit) {
        m_recordings.erase(found);
        *why = "makes the recording longer than 130 s or 16 MiB (dropped)";
        return false;
    }
    clip.pcm.insert(clip.pcm.end(), bytes, bytes + count);
    return true;
}

std::optional<CWaveClip> CAudioUploads::Finish(const Key& key) {
    const auto found = m_recordings.find(key);
    if (found == m_recordings.end()) return std::nullopt;
    CWaveClip clip = std::move(found->second);
    m_recordings.erase(found);
    return clip;
}

void CAudioUploads::ClientGone(CServerClient* client) {
    std::erase_if(m_recordings, [client](const auto& entry) { return std::get<0>(entry.first) == client; });
}
