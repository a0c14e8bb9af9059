#pragma once
#include <cstdint>
#include <functional>

#include "varkel/audio/g726.h"
#include "varkel/links/httpbuffer.h"

// The camera's sound connection: an HTTP answer header, then G.726 codes at 32 kbit/s to the
// connection's end. What comes before the header's end is held until it has come whole.
class CAXISAudio {
public:
    static constexpr int kBufferBytes = 150000;
    using PCMSink = std::function<void(const std::uint8_t* pcm, int bytes)>;

    CAXISAudio();
    // The connection's bytes come into this buffer (ReadFrom).
    CHTTPBuffer& Buffer() { return m_buffer; }
    // A new connection: its header comes first again, and the decoder starts afresh.
    void Restart();
    // Decodes the codes held past the header and empties the buffer of them.
    void Decode(const PCMSink& sink);

private:
    CHTTPBuffer m_buffer;
    G726 m_decoder;
    bool m_bHeaderSeen = false;
};
