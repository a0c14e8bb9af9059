// The internal player's wave-output device: opening it for a format, handing it the full
// buffers, the volume, playing out, closing, its notices and the list of devices.
#include <algorithm>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "drivers/playerdrv/qmplayer.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = ".\\qmplayer";
constexpr int kStillOpenLine = 486;
constexpr int kNotDrainedLine = 576;
constexpr std::uint32_t kDrainStallMs = 2500;
constexpr std::uint32_t kResetWaitMs = 4999;
// Bounds of our own: a device that never confirms its close must not hold the comm thread.
constexpr std::uint32_t kCloseRetryMs = 5000;
constexpr std::uint32_t kCloseNoticeMs = 5000;
constexpr int kAllVolumes = 255;

// The sampling rate is compared through the byte rate: 16-bit stereo at 44100 Hz has blocks of 4
// bytes and 176400 bytes a second, so with equal blocks another rate gives another figure.
bool SameFormat(const platform::WAVEFORMATEX& a, const platform::WAVEFORMATEX& b) {
    return a.nChannels == b.nChannels && a.nAvgBytesPerSec == b.nAvgBytesPerSec && a.nBlockAlign == b.nBlockAlign &&
           a.wBitsPerSample == b.wBitsPerSample;
}
}  // namespace

// Keeps an open device if the format matches, otherwise closes it and opens a new one. Returns 0
// with no device left if the open fails.
int CQMPlayer::OpenWaveOut(const platform::WAVEFORMATEX& format) {
    if (m_pWaveOut && SameFormat(format, m_format)) return 1;
    CloseWaveOut();
    if (m_pWaveOut) AssertWrap(kSource, kStillOpenLine);
    // Cleared before the new device can send notices, because CloseWaveOut later waits for this
    // flag and must not see the previous device's close.
    m_nDeviceClosed = 0;
    auto device = std::make_unique<platform::WaveOut>(
        format, [this](platform::WAVEHDR* header) { m_pWaveBuffers->ReturnHeader(header); },
        [this](platform::WaveNotice notice) { DeviceNotice(notice); });
    const bool opened = device->Open(BackEnd(), m_nWaveDeviceId) == platform::WaveResult::Ok;
    if (opened) m_pWaveOut = std::move(device);
    // 255 lies outside the 0 to 100 scale, so ApplyVolume sees a difference and sets the level on
    // the new device.
    m_nAppliedVolume = kAllVolumes;
    ApplyVolume();
    if (!opened) return 0;
    m_pWaveBuffers->PrepareAll(*m_pWaveOut);
    m_format = format;
    return 1;
}

void CQMPlayer::DeviceNotice(platform::WaveNotice notice) {
    if (notice == platform::WaveNotice::Open)
        Trace("WAVEOUT OPEN");
    else
        m_nDeviceClosed |= 1;
}

int CQMPlayer::WriteNextBuffer() {
    if (!m_pWaveOut) return 0;
    platform::WAVEHDR* header = m_pWaveBuffers->NextReady();
    if (!header) return 0;
    if (m_pWaveOut->Write(header) == platform::WaveResult::Ok) return 1;
    // Without this the buffer would never count as free, and draining or closing would wait for it
    // until the time limit.
    m_pWaveBuffers->ReturnHeader(header);  // its audio is lost
    return 0;
}

void CQMPlayer::ApplyVolume() {
    const int volume = m_nVolume;
    if (volume == m_nAppliedVolume || !m_pWaveOut) return;
    // Scales percent to the 16-bit range: 50 gives 50 * 65535 / 100 = 32767, and anything over 100
    // is held at 65535. The same level goes into the low and high halves for the two channels.
    const std::uint32_t level = std::min<std::uint32_t>(static_cast<std::uint32_t>(volume) * 65535 / 100, 65535);
    platform::SetWaveOutVolume(BackEnd(), m_nWaveDeviceId, level | level << 16);
    m_nAppliedVolume = volume;
}

void CQMPlayer::PauseWaveOut() {
    if (m_pWaveOut) m_pWaveOut->Pause();
}

void CQMPlayer::RestartWaveOut() {
    if (m_pWaveOut) m_pWaveOut->Restart();
}

void CQMPlayer::DrainWaveOut() {
    CWAVEBuffer& buffers = *m_pWaveBuffers;
    int free = buffers.FreeCount();
    Trace("Free Buffers %d/%d", free, CWAVEBuffer::kBuffers);
    CQMTimer stalled;
    bool reset = false;
    // Each round hands over at most one full buffer and then looks for progress. After 2500 ms
    // without a change in the free count the device is reset to give its buffers back; a second
    // such stall ends the wait, so a dead device cannot block the comm thread for good.
    while (buffers.FreeCount() < CWAVEBuffer::kBuffers) {
        WriteNextBuffer();
        QMSleep(50);
        if (buffers.FreeCount() != free) {
            free = buffers.FreeCount();
            Trace("Free Buffers %d/%d", free, CWAVEBuffer::kBuffers);
            stalled.Restart();
        } else if (stalled.Elapsed() >= kDrainStallMs) {
            if (reset) break;
            if (m_pWaveOut) m_pWaveOut->Reset();
            reset = true;
            stalled.Restart();
        }
    }
    if (buffers.FreeCount() < CWAVEBuffer::kBuffers) AssertWrap(kSource, kNotDrainedLine);
    buffers.UnprepareAll(m_pWaveOut.get());
}

void CQMPlayer::CloseWaveOut() {
    if (!m_pWaveOut) return;
    // The reset makes the device return the buffers it holds, and they must be back before they
    // are unprepared and the device is closed.
    m_pWaveOut->Reset();
    CQMTimer waited;
    while (m_pWaveBuffers->FreeCount() < CWAVEBuffer::kBuffers && waited.Elapsed() < kResetWaitMs) QMSleep(50);
    m_pWaveBuffers->UnprepareAll(m_pWaveOut.get());
    waited.Restart();
    // A refused close is tried again every 100 ms until it succeeds, the close notice arrives or
    // kCloseRetryMs has passed.
    while (m_pWaveOut->Close() != platform::WaveResult::Ok && !m_nDeviceClosed) {
        if (waited.Elapsed() >= kCloseRetryMs) {
            Trace("WAVEOUT CLOSE FAILED");
            break;
        }
        QMSleep(100);
    }
    waited.Restart();
    // A successful Close is not the end: the notice comes through a callback into this object, so
    // the device is kept until it arrives or the wait runs out.
    while (!m_nDeviceClosed) {
        if (waited.Elapsed() >= kCloseNoticeMs) {
            Trace("WAVEOUT CLOSE NOT CONFIRMED");
            break;
        }
        QMSleep(100);
    }
    m_pWaveOut.reset();
}

int CQMPlayer::GetPlayerDeviceConfig(CQMMSG* msg) {
    if (!msg) return 0;
    std::vector<std::u16string> names;
    const int count = platform::WaveOutDeviceCount(BackEnd());
    for (int i = 0; i < count; ++i) {
        std::u16string name;
        if (platform::WaveOutDeviceName(BackEnd(), static_cast<std::uint32_t>(i), &name)) names.push_back(name);
    }
    // The count is taken from the collected names, not from the device count, so it matches the
    // strings that follow: three devices, one without a readable name, give 2.
    msg->PutInt(static_cast<std::int32_t>(names.size()));
    msg->PutInt(static_cast<std::int32_t>(m_nWaveDeviceId));
    for (const std::u16string& name : names) msg->PutString(CQMString(name.c_str()));
    return 1;
}
