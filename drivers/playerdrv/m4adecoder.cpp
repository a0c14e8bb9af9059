/*
 * Decodes raw AAC access units with libfaad into the player's wave buffers. While a restart is
 * pending, Feed gives the packet to Configure, which makes a new library decoder from it; later
 * packets are queued, and Decode works through them while wave buffers are free. Play sets the
 * device's format from each decoded frame, not from the configuration packet.
 */
#include "drivers/playerdrv/m4adecoder.h"

#include <neaacdec.h>

#include "drivers/playerdrv/qmplayer.h"
#include "platform/clock.h"

CM4ADecoder::CM4ADecoder(CQMPlayer& player, int streamParam) : CDecoder(player, streamParam) {}

CM4ADecoder::~CM4ADecoder() { FreeWorkMemory(); }

// WAV is taken with any parameter, M4A only with the one this decoder was made for.
int CM4ADecoder::CanDecode(int type, int param) {
    return type == kWAV || (type == kM4A && param == m_nStreamParam) ? 1 : 0;
}

// Stops at 80000 held bytes, well before the buffer is full, because Feed cuts a packet that does
// not fit.
int CM4ADecoder::HasRoom() { return m_pInput->Free() > kRoomBytes ? 1 : 0; }

void CM4ADecoder::Feed(const std::uint8_t* data, int size) {
    if (m_player.TraceOn()) {
        CWAVEBuffer& buffers = m_player.WaveBuffers();
        const platform::SystemTime now = platform::LocalTime();
        m_player.TraceText("%02d:%02d:%02d:%03d M4A: Size %6d Free %2d WaveDev %2d Ready %2d FileBuf %5d", now.wHour,
                           now.wMinute, now.wSecond, now.wMilliseconds, size, buffers.FreeCount(), buffers.AtDevice(),
                           buffers.ReadyCount(), m_pInput->Size());
    }
    // This packet is configuration and is not queued. If it is refused the flag stays set, and the
    // next packet is tried in its place.
    if (m_bRestartPending) {
        Configure(data, size);
        return;
    }
    // Limiting the size to the free room keeps Append from its overflow branch, which would throw
    // away everything held.
    m_pInput->Append(data, std::min(size, m_pInput->Free()));
}

void CM4ADecoder::Configure(const std::uint8_t* data, int size) {
    // The old decoder goes first and m_pWork is set again only on success, so after a failure
    // Decode finds null and does nothing.
    FreeWorkMemory();
    NeAACDecHandle decoder = NeAACDecOpen();
    bool ok = decoder != nullptr && data && size > 0;
    if (ok) {
        NeAACDecConfigurationPtr config = NeAACDecGetCurrentConfiguration(decoder);
        // Play relies on this when it counts two bytes for each sample.
        config->outputFormat = FAAD_FMT_16BIT;
        config->downMatrix = 0;
        ok = NeAACDecSetConfiguration(decoder, config) != 0;
    }
    unsigned long rate = 0;
    unsigned char channels = 0;
    // The library reads the configuration in place without changing it.
    ok = ok && NeAACDecInit2(decoder, const_cast<unsigned char*>(data), static_cast<unsigned long>(size), &rate,
                             &channels) == 0;
    if (!ok) {
        m_player.TraceText("AAC INIT FAILED");
        if (decoder) NeAACDecClose(decoder);
        m_bStarted = 0;
        return;
    }
    m_pWork = decoder;
    m_player.TraceText("AAC INIT OK");
    m_bRestartPending = 0;
    m_bStarted = 1;
}

int CM4ADecoder::Decode(int final) {
    CWAVEBuffer& buffers = m_player.WaveBuffers();
    // At the end of the stream no more bytes will come, so the reserve falls to one byte and the
    // tail is decoded too.
    const int reserve = final ? 1 : kReserveBytes;
    if (!m_pWork || buffers.FreeCount() <= 1 || m_pInput->Unread() < reserve) return 0;
    auto* decoder = static_cast<NeAACDecHandle>(m_pWork);
    // Frames are decoded where they lie, and the bytes are removed once after the loop, since each
    // removal moves the rest of the block.
    auto* block = const_cast<unsigned char*>(m_pInput->Data());
    const int size = m_pInput->Size();
    int used = 0;
    while (buffers.FreeCount() >= 2 && size - used >= reserve) {
        NeAACDecFrameInfo info{};
        void* samples = NeAACDecDecode(decoder, &info, block + used, static_cast<unsigned long>(size - used));
        if (info.error) {
            // Raw access units carry no sync to find the next one by: what is held is dropped.
            m_player.TraceText("AAC DECODE ERROR %s", NeAACDecGetErrorMessage(info.error));
            used = size;
            break;
        }
        // Without this a call that takes no bytes would be repeated for ever.
        if (info.bytesconsumed == 0) break;
        // Counted before Play, so a frame the device could not be opened for is dropped and not
        // decoded again.
        used += static_cast<int>(info.bytesconsumed);
        if (info.samples > 0 && !Play(samples, info.samples, info.samplerate, info.channels)) break;
    }
    m_pInput->Consume(used);
    return used > 0 ? 1 : 0;
}

bool CM4ADecoder::Play(const void* samples, unsigned long count, unsigned long rate, int channels) {
    // Mono is announced as stereo, because its samples are written to both channels.
    platform::WAVEFORMATEX format = platform::PcmFormat(static_cast<std::uint32_t>(rate), 16, 2);
    if (channels != 1) format.nAvgBytesPerSec = static_cast<std::uint32_t>(channels * rate * 2);
    format.nChannels = static_cast<std::uint16_t>(channels == 1 ? 2 : channels);
    format.nBlockAlign = 4;
    if (!m_player.OpenWaveOut(format)) return false;
    m_nOutputRate = static_cast<int>(rate);
    const auto* bytes = static_cast<const std::uint8_t*>(samples);
    // The library counts samples over all channels: 1024 for each of two channels is 2048, or 4096
    // bytes.
    const int length = static_cast<int>(count * 2);
    if (channels == 1)
        m_player.WaveBuffers().WriteMonoAsStereo(bytes, length);
    else
        m_player.WaveBuffers().WriteBytes(bytes, length);
    return true;
}

void CM4ADecoder::FreeWorkMemory() {
    if (m_pWork) NeAACDecClose(static_cast<NeAACDecHandle>(m_pWork));
    // Cleared so that the destructor does not close the same decoder again.
    m_pWork = nullptr;
}
