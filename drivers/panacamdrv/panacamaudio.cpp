#include "drivers/panacamdrv/panacamaudio.h"

#include <vector>

namespace {
constexpr char kBoundary[] = "--mybound";
constexpr int kBoundaryLength = sizeof kBoundary - 1;
constexpr int kPCMPerCodeByte = 8;
}  // namespace

CPanaAudio::CPanaAudio() : m_buffer(kBufferBytes, 0) { Restart(); }

void CPanaAudio::Restart() {
    m_buffer.Reset();
    m_decoder.Reset();
    m_decoder.SetLaw(2);
    m_decoder.SetRate(4);
}

void CPanaAudio::DecodeParts(const PCMSink& sink) {
    while (const int part = m_buffer.FindBoundary(kBoundary, kBoundaryLength)) {
        const std::uint8_t* start = m_buffer.PartStart();
        const int header = CHTTPBuffer::Find(start, part, "\r\n\r\n", 4);
        if (header >= 0) {
            const int n = part - header - 4;
            if (n > 0) {
                std::vector<std::uint8_t> pcm(static_cast<std::size_t>(n) * kPCMPerCodeByte);
                const int produced = m_decoder.Decode(pcm.data(), start + header + 4, 0, n * 8);
                if (produced > 0) sink(pcm.data(), produced);
            }
        }
        m_buffer.ResetBoundary(part);
    }
    // A part larger than the buffer can never end in it: dropped, so that the sound goes on.
    if (m_buffer.Full()) m_buffer.Reset();
}
