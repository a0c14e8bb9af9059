/*
 * Holds what the stream decoders share: stopping, pausing, draining and passing PCM to the
 * player's wave buffers. Restart sets a pending flag, and the next WritePCM then opens the device
 * with the format it is given. Drain goes through the virtual Decode, so a derived decoder's own
 * decoding empties the input.
 */
#include "drivers/playerdrv/decoder.h"

#include "drivers/playerdrv/qmplayer.h"
#include "platform/wavetypes.h"
#include "common/qmtime.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/qmtimer.h"

namespace {
constexpr const char* kSource = ".\\decoder";
constexpr int kDrainTimeoutLine = 135;
constexpr std::uint32_t kDrainMs = 10000;
constexpr int kRoomBytes = 2000;
}  // namespace

CDecoder::CDecoder(CQMPlayer& player, int streamParam)
    : m_player(player), m_nStreamParam(streamParam), m_pInput(std::make_unique<CFileBuffer>()) {}

int CDecoder::CanDecode(int type, int) { return type == kWAV ? 1 : 0; }

void CDecoder::Stop() {
    m_pInput->Reset();
    m_bStarted = 0;
    m_player.CloseWaveOut();
}

void CDecoder::Pause() { m_player.PauseWaveOut(); }

void CDecoder::Resume() { m_player.RestartWaveOut(); }

// Unlike Stop, this leaves the wave device open.
void CDecoder::Restart() {
    m_player.TraceText("Restart()...");
    m_pInput->Reset();
    m_bStarted = 0;
    m_bRestartPending = 1;
}

// With a capacity of 100000 this holds up to 97999 buffered bytes.
int CDecoder::HasRoom() { return m_pInput->Free() > kRoomBytes ? 1 : 0; }

void CDecoder::Drain() {
    CQMTimer timer;
    CWAVEBuffer& buffers = m_player.WaveBuffers();
    while (m_pInput->Size() > 0) {
        // Bounds the wait, so that input which does not shrink cannot hold the thread for good.
        if (timer.Elapsed() >= kDrainMs) {
            AssertWrap(kSource, kDrainTimeoutLine);
            break;
        }
        m_player.WriteNextBuffer();
        // The derived Decode methods return 0 with fewer than two free buffers, which would end
        // the drain with input still held. So it waits for the device to give buffers back
        // instead.
        if (buffers.FreeCount() >= 2) {
            if (!Decode(1)) break;
        } else {
            QMSleep(50);
        }
    }
    m_player.DrainWaveOut();
    m_player.CloseWaveOut();
}

void CDecoder::Feed(const std::uint8_t*, int) {}

int CDecoder::WritePCM(int channels, int bits, int rate, const std::uint8_t* data, int size) {
    CWAVEBuffer& buffers = m_player.WaveBuffers();
    const int free = buffers.FreeCount();
    const int ready = buffers.ReadyCount();
    m_player.TraceText("WAVPACKET %d BYTES HDRS FREE %d HDRS WAVEDEV %d HDRS READY %d", size, free,
                       CWAVEBuffer::kBuffers - free - ready, ready);
    if (m_bRestartPending) {
        m_bRestartPending = 0;
        platform::WAVEFORMATEX format;
        format.wFormatTag = platform::WAVE_FORMAT_PCM;
        format.nChannels = static_cast<std::uint16_t>(channels);
        format.nSamplesPerSec = static_cast<std::uint32_t>(rate);
        format.wBitsPerSample = static_cast<std::uint16_t>(bits);
        // Stereo at 16 bits and 44100 Hz gives 2 * 16 * 44100 / 8 = 176400 bytes a second, in
        // blocks of 4.
        format.nAvgBytesPerSec = static_cast<std::uint32_t>(channels * bits * rate / 8);
        format.nBlockAlign = static_cast<std::uint16_t>(channels * bits / 8);
        m_bStarted = 1;
        if (!m_player.OpenWaveOut(format)) return 0;
    }
    buffers.WriteBytes(data, size);
    return 1;
}

int CDecoder::Decode(int) { return 1; }
