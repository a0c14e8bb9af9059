#include "drivers/axisdrv/axisaudio.h"

#include <vector>

namespace {
constexpr int kPCMPerCodeByte = 8;
}  // namespace

CAXISAudio::CAXISAudio() : m_buffer(kBufferBytes, 0) { Restart(); }

void CAXISAudio::Restart() {
    m_buffer.Reset();
    m_decoder.Reset();
    m_decoder.SetLaw(2);
    m_decoder.SetRate(4);
    m_bHeaderSeen = false;
}

void CAXISAudio::Decode(const PCMSink& sink) {
    if (!m_bHeaderSeen) {
        const int end = CHTTPBuffer::Find(m_buffer.Data(), m_buffer.NBytes(), "\r\n\r\n", 4);
        if (end < 0) {
            // A header that fills the buffer never ends: the connection's bytes are dropped.
            if (m_buffer.Full()) m_buffer.Reset();
            return;
        }
        m_buffer.RemoveData(end + 4);
        m_bHeaderSeen = true;
    }
    const int n = m_buffer.NBytes();
    if (n == 0) return;
    std::vector<std::uint8_t> pcm(static_cast<std::size_t>(n) * kPCMPerCodeByte);
    const int produced = m_decoder.Decode(pcm.data(), m_buffer.Data(), 0, n * 8);
    if (produced > 0) sink(pcm.data(), produced);
    m_buffer.RemoveData(n);
}
