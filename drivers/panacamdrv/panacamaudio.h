#pragma once
#include <cstdint>
#include <functional>

#include "varkel/audio/g726.h"
#include "varkel/links/httpbuffer.h"

// The camera's sound connection: a multipart answer cut at "--mybound", each part a header block
// then G.726 codes at 32 kbit/s. A part whose header never ends is dropped.
class CPanaAudio {
public:
    static constexpr int kBufferBytes = 150000;
    using PCMSink = std::function<void(const std::uint8_t* pcm, int bytes)>;

    CPanaAudio();
    // The connection's bytes come into this buffer (ReadFrom).
    CHTTPBuffer& Buffer() { return m_buffer; }
    // A new connection: the buffer empties and the decoder starts afresh.
    void Restart();
    // Decodes every whole part held and drops it from the buffer.
    void DecodeParts(const PCMSink& sink);

private:
    CHTTPBuffer m_buffer;
    G726 m_decoder;
};
