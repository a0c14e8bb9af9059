/*
 * Splits one camera stream into pictures and sound through two buffers. The worker reads into the
 * video buffer and reports the byte count to Received, which copies those bytes to the audio
 * buffer when sound is wanted, decodes the gathered sound parts and then hands out the picture
 * parts. Restart has to come before the first bytes of a new connection.
 */
#include "drivers/sonycamdrv/sonycamstream.h"

#include <vector>

namespace {
constexpr int kVideoMarkerLength = sizeof CSonyCamStream::kVideoMarker - 1;
constexpr int kAudioMarkerLength = sizeof CSonyCamStream::kAudioMarker - 1;
constexpr int kPCMPerCodeByte = 8;
}  // namespace

CSonyCamStream::CSonyCamStream() : m_video(kBufferBytes, 1), m_audio(kBufferBytes, 0) { Restart(); }

void CSonyCamStream::Restart() {
    m_video.Reset();
    m_audio.Reset();
    m_decoder.Reset();
    m_decoder.SetLaw(2);
    m_decoder.SetRate(4);
}

bool CSonyCamStream::Received(int n, bool audio, Receiver& receiver) {
    if (audio) {
        // Copied before the picture loop, because ResetBoundary takes handed-out parts off the
        // video buffer and the last n bytes might no longer be there.
        m_audio.CopyFrom(m_video, n);
        while (m_audio.AlignBoundary(kAudioMarker, kAudioMarkerLength) && m_audio.NBytes() > kAudioBytes)
            if (!DecodeAudioPart(receiver)) break;
    }
    bool found = false;
    while (const int length = m_video.FindBoundary(kVideoMarker, kVideoMarkerLength)) {
        receiver.OnPicturePart(m_video.PartStart(), length);
        // Done only after the callback, since the part points into this buffer.
        m_video.ResetBoundary(length);
        found = true;
    }
    if (found) return true;
    // A part larger than the buffer can never end in it: it is dropped, so that the stream goes on.
    const bool warn = m_video.NBytes() > kWarnBytes;
    // The warning is decided above, before this empties the buffer and its byte count.
    if (m_video.Full()) m_video.Reset();
    return !warn;
}

bool CSonyCamStream::DecodeAudioPart(Receiver& receiver) {
    const int headerEnd = CHTTPBuffer::Find(m_audio.Data(), m_audio.NBytes(), "\r\n\r\n", 4);
    const int payload = headerEnd + 4;
    // Without a header end, payload is a meaningless 3; the test for a negative headerEnd keeps it
    // from being used.
    const int payloadEnd = headerEnd < 0 ? -1 : CHTTPBuffer::Find(m_audio.Data(), m_audio.NBytes(), "\r\n", 2, payload);
    if (payloadEnd < 0) {
        m_audio.Reset();
        return false;
    }
    const int n = payloadEnd - payload;
    if (n > 0) {
        std::vector<std::uint8_t> pcm(static_cast<std::size_t>(n) * kPCMPerCodeByte);
        const int produced = m_decoder.Decode(pcm.data(), m_audio.Data() + payload, 0, n * 8);
        if (produced > 0) receiver.OnPCM(pcm.data(), produced);
    }
    m_audio.RemoveData(payloadEnd);
    return true;
}
