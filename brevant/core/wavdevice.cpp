/*
 * Plays and records PCM sound through one wave device and switches the amplifier around playback.
 * Opening creates the platform's wave object for a format; blocks then sit in a queue until
 * ReapDone retires them. OnIdle does that retiring, tops up the recording buffers, closes an
 * auto-closing output that has run dry and turns the amplifier off, so it has to be called
 * regularly. Tick counts noted at writes and closes drive those time-outs. Stopping drains the
 * queue first, then closes the device, and frees leftover blocks last.
 */
#include "brevant/core/wavdevice.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/core/gpiopin.h"
#include "common/qmassert.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

using platform::WAVEFORMATEX;
using platform::WAVEHDR;
using platform::WaveResult;

namespace {

constexpr std::uintptr_t kRecordingBuffer = 1;

// Compares rate, channels and sample size only; the format tag, block alignment and byte rate play
// no part in whether an open output is reused.
bool SameLayout(const WAVEFORMATEX& a, const WAVEFORMATEX& b) {
    return a.nSamplesPerSec == b.nSamplesPerSec && a.nChannels == b.nChannels && a.wBitsPerSample == b.wBitsPerSample;
}

}  // namespace

CWavDevice::CWavDevice(platform::WaveBackEnd backEnd) : m_backEnd(backEnd) {
    // The first device that answers a query is the one used.
    const int devices = platform::WaveOutDeviceCount(backEnd);
    std::uint32_t level = 0;
    // The volume query serves as a probe and its level is not used. If no device answers,
    // m_bPresent stays 0, and the opens and SetVolume do nothing.
    for (int id = 0; id < devices && !m_bPresent; ++id) {
        if (!platform::GetWaveOutVolume(backEnd, static_cast<std::uint32_t>(id), &level)) continue;
        m_nDeviceId = static_cast<std::uint32_t>(id);
        m_bPresent = 1;
    }
    m_dwLastWrite = m_dwOutputClosed = platform::TickCount();
}

CWavDevice::~CWavDevice() {
    // In a destructor these virtual calls run this class's versions, not a derived class's
    // overrides.
    if (m_bPresent) {
        StopOutput();
        StopInput();
    }
    m_pOut.reset();
    m_pIn.reset();
}

void CWavDevice::SwitchAmplifier(int level) {
    std::shared_ptr<platform::DeviceFile> gpio = OpenGpio();
    SetGpioPin(gpio.get(), kAmplifierPin, level);
}

int CWavDevice::OpenOutput(const WAVEFORMATEX& format, int volume) {
    if (volume == 0 || !m_bPresent) return 0;
    // An open output of the same layout is reused without a gap. One of another layout is replaced
    // only under auto-close; otherwise the open is refused and the current sound goes on.
    if (m_pOut) {
        if (SameLayout(m_outFormat, format)) {
            if (volume > 0) SetVolume(volume);
            m_bOutputActive = 1;
            return 1;
        }
        if (!m_bAutoClose) return 0;
        StopOutput();
    }
    // Only a fully switched-off amplifier needs the pin raised and the 125 ms wait, which blocks
    // the caller. In the cooling state it is still on, so a sound soon after the last one starts
    // without delay.
    if (m_nAmplifierState == kAmplifierOff) {
        SwitchAmplifier(1);
        platform::Sleep(kAmplifierSettleMs);
    }
    if (m_pIn) CloseInput();
    m_nAmplifierState = kAmplifierOn;
    m_nBytesPlayed = 0;
    m_bAutoClose = 0;
    m_outFormat = format;
    if (format.wFormatTag != platform::WAVE_FORMAT_PCM || format.cbSize != 0) QMAssert("wavdevice", __LINE__, 1);
    *m_outQueue.GetFormat() = m_outFormat;
    auto out = std::make_unique<platform::WaveOut>(m_outFormat, [this](WAVEHDR* h) { m_outQueue.QueueDone(h); });
    if (out->Open(m_backEnd, m_nDeviceId) != WaveResult::Ok) {
        // No output came of it: the amplifier waits to go off as after a close.
        m_nAmplifierState = kAmplifierCooling;
        // Starts the 60000 ms that OnIdle waits before it lowers the pin.
        m_dwOutputClosed = platform::TickCount();
        return 0;
    }
    m_pOut = std::move(out);
    m_bOutputActive = 1;
    if (volume > 0) SetVolume(volume);
    return 1;
}

int CWavDevice::Write(const void* samples, int length) {
    m_dwLastWrite = platform::TickCount();
    // Reported as success, so a caller that goes on feeding a stopped or ended stream sees no
    // error.
    if (!m_bOutputActive || !m_pOut) return 1;
    auto* block = new CAudioBlock(&m_outQueue);
    if (length < 0 || !block->SetData(&m_outFormat, samples, static_cast<std::uint32_t>(length))) {
        delete block;
        return 0;
    }
    const WaveResult prepared = m_pOut->Prepare(block->GetHeader());
    if (prepared == WaveResult::NoMemory) {
        delete block;
        return 2;
    }
    if (prepared != WaveResult::Ok || m_pOut->Write(block->GetHeader()) != WaveResult::Ok) {
        // Unprepare has to come before StopOutput, which destroys m_pOut. The block has not joined
        // the queue yet, so DeleteAll in StopOutput does not reach it and it is deleted here.
        m_pOut->Unprepare(block->GetHeader());
        StopOutput();
        delete block;
        return 0;
    }
    m_outQueue.AddBlock(block);
    return 1;
}

void CWavDevice::RetireOutput() { m_outQueue.ReapDone(m_pOut.get(), nullptr, nullptr, this); }

void CWavDevice::RetireInput(CRecordingTarget* target) { m_inQueue.ReapDone(nullptr, m_pIn.get(), target, this); }

void CWavDevice::StopOutput() {
    // Cleared before the early return, so writes are ignored even if no output was open.
    m_bOutputActive = 0;
    if (!m_bPresent || !m_pOut) return;
    m_pOut->Reset();
    const std::uint32_t start = platform::TickCount();
    // Waits in 25 ms steps for the blocks to come back, 500 ms at most, so a driver that returns
    // nothing cannot hang the caller. Retiring needs m_pOut, hence the drain before the close.
    while (!m_outQueue.IsEmpty() && TicksSince(start) < kOutputDrainMs) {
        RetireOutput();
        if (m_outQueue.IsEmpty()) break;
        platform::Sleep(kDrainStepMs);
    }
    m_pOut->Close();
    m_pOut.reset();
    m_outQueue.DeleteAll();  // what the driver never gave back goes with it
    m_nAmplifierState = kAmplifierCooling;
    m_dwOutputClosed = platform::TickCount();
}

void CWavDevice::CloseOutput() {
    if (m_pOut) StopOutput();
}

int CWavDevice::OpenInput(CAudioStream* target) {
    if (!m_bPresent || !target) return 0;
    if (m_pOut) CloseOutput();
    if (m_pIn) CloseInput();
    ClearInputLevels();
    if (m_pRecordTarget) QMAssert("wavdevice", __LINE__, 1);
    m_pRecordTarget = target;
    if (target->GetFormat()->wFormatTag != platform::WAVE_FORMAT_PCM) QMAssert("wavdevice", __LINE__, 1);
    m_inFormat = *target->GetFormat();
    *m_inQueue.GetFormat() = m_inFormat;
    auto in = std::make_unique<platform::WaveIn>(m_inFormat, [this](WAVEHDR* h) { m_inQueue.QueueDone(h); });
    if (in->Open(m_backEnd, m_nDeviceId) != WaveResult::Ok) {
        // Without this the next OpenInput would find a leftover target and assert.
        m_pRecordTarget = nullptr;
        return 0;
    }
    m_pIn = std::move(in);
    // All ten buffers are queued before recording starts. At about half a second each, that leaves
    // some five seconds for OnIdle to come round before the driver runs out.
    for (int i = 0; i < kInputBuffers; ++i) {
        if (!QueueInputBuffer()) {
            StopInput();
            return 0;
        }
    }
    m_pIn->StartRecording();
    return 1;
}

int CWavDevice::QueueInputBuffer() {
    if (!m_pRecordTarget || !m_pIn) return 0;
    // Half a second of sound: at 16000 bytes a second, 8000 bytes.
    const std::uint32_t half = m_inFormat.nAvgBytesPerSec / 2;
    const std::uint32_t bytes = half + (m_inFormat.nBlockAlign ? half % m_inFormat.nBlockAlign : 0);
    auto* block = new CAudioBlock(&m_inQueue);
    if (!block->Resize(bytes)) {
        delete block;
        return 0;
    }
    block->GetHeader()->dwUser = kRecordingBuffer;
    // The block joins the queue before the driver gets it, so a failure below must take it out
    // again before deleting it.
    m_inQueue.AddBlock(block);
    if (m_pIn->Prepare(block->GetHeader()) != WaveResult::Ok || m_pIn->AddBuffer(block->GetHeader()) != WaveResult::Ok) {
        m_pIn->Unprepare(block->GetHeader());
        m_inQueue.Remove(block);
        delete block;
        return 0;
    }
    return 1;
}

void CWavDevice::StopInput() {
    if (!m_bPresent || !m_pIn) return;
    // With the target gone first, OnRecordingDone copies nothing more and QueueInputBuffer refuses
    // to add buffers during the drain.
    m_pRecordTarget = nullptr;
    ClearInputLevels();
    m_pIn->StopRecording();
    m_pIn->Reset();
    std::uint32_t start = platform::TickCount();
    while (!m_inQueue.IsEmpty() && TicksSince(start) < kInputDrainMs) {
        RetireInput(nullptr);
        if (m_inQueue.IsEmpty()) break;
        platform::Sleep(kDrainStepMs);
    }
    if (!m_inQueue.IsEmpty()) QMAssert("wavdevice", __LINE__, 1);
    start = platform::TickCount();
    // A wave input does not close while it still holds buffers, so a failed close is retried after
    // another reset and retire, for up to 5000 ms more. After that the object and its blocks go
    // regardless.
    while (m_pIn->Close() != WaveResult::Ok && TicksSince(start) < kInputDrainMs) {
        m_pIn->Reset();
        RetireInput(nullptr);
        platform::Sleep(kDrainStepMs);
    }
    m_pIn.reset();
    m_inQueue.DeleteAll();
}

void CWavDevice::CloseInput() {
    if (m_pIn) StopInput();
}

void CWavDevice::OnIdle() {
    RetireOutput();
    RetireInput(m_pRecordTarget ? this : nullptr);
    // All four conditions must hold: a long sound still in the queue is not cut off, however old
    // its last write.
    if (m_pOut && m_bAutoClose && m_outQueue.IsEmpty() && TicksSince(m_dwLastWrite) > kAutoCloseMs) {
        m_bAutoClose = 0;
        // The qualified name bypasses a derived class's override of StopOutput.
        CWavDevice::StopOutput();
    }
    // Adds one buffer at most per call; if two came back, it takes two idle passes to reach ten
    // again.
    if (m_pIn && m_inQueue.GetCount() < kInputBuffers) QueueInputBuffer();
    if (m_nAmplifierState == kAmplifierCooling && TicksSince(m_dwOutputClosed) > kAmplifierOffMs) {
        SwitchAmplifier(0);
        m_nAmplifierState = kAmplifierOff;
    }
}

void CWavDevice::AddBytesPlayed(std::uint32_t bytes) { m_nBytesPlayed += static_cast<int>(bytes); }

void CWavDevice::RecordLevel(WAVEHDR* header) { AddInputLevel(header); }

void CWavDevice::OnRecordingDone(int, WAVEHDR* header) {
    if (m_pRecordTarget) m_pRecordTarget->AddBlockFromHeader(nullptr, header);
}

void CWavDevice::ClearInputLevels() {
    std::fill(std::begin(m_levels), std::end(m_levels), 0);
    m_nLevelWrite = m_nLevelRead = 0;
}

// Turns one recorded buffer into one meter entry. A header without data counts as level 0, and
// sample sizes other than 8 and 16 bits add no entry.
void CWavDevice::AddInputLevel(const WAVEHDR* header) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(header->lpData);
    const std::uint32_t length = bytes ? header->dwBufferLength : 0;
    int level = 0;
    if (m_inFormat.wBitsPerSample == 16) {
        int peak = 0;
        for (std::uint32_t i = 0; i + 1 < length; i += 2)
            peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)))));
        // The loudest sample sets the level: a peak of 16384 gives 50, and the full 32768 gives
        // 100.
        level = peak / 327;
    } else if (m_inFormat.wBitsPerSample == 8) {
        // Eight-bit samples are unsigned around 128, so the mean distance from 128 is measured: a
        // mean of 8 gives 50, and 16 already gives 100.
        std::uint64_t sum = 0;
        for (std::uint32_t i = 0; i < length; ++i) sum += static_cast<std::uint64_t>(std::abs(bytes[i] - 128));
        // Loud 8-bit input measures up to 800: held to the meter's 100 so that the byte keeps it.
        level = length ? std::min<int>(static_cast<int>(sum / length * 100 / 16), 100) : 0;
    } else {
        return;
    }
    m_levels[m_nLevelWrite] = static_cast<std::uint8_t>(level);
    m_nLevelWrite = (m_nLevelWrite + 1) % kLevelRing;
}

// Averages the unread entries and marks them read by moving the read index up to the write index;
// 40 and 60 give 50.
int CWavDevice::InputLevelSince() {
    int sum = 0;
    int count = 0;
    for (; m_nLevelRead != m_nLevelWrite; m_nLevelRead = (m_nLevelRead + 1) % kLevelRing, ++count)
        sum += m_levels[m_nLevelRead];
    return count ? sum / count : 0;
}

int CWavDevice::GetLevel(int* level) {
    if (m_pIn) {
        // Equal indexes mean nothing unread; *level is then left untouched.
        if (m_nLevelRead == m_nLevelWrite) return 0;
        const int average = InputLevelSince();
        if (level) *level = average;
        return 1;
    }
    if (m_pOut) return m_outQueue.GetRecentLevel(level);
    if (level) *level = 0;
    return 1;
}

double CWavDevice::GetPendingSeconds() { return m_outQueue.GetQueuedDuration(); }

void CWavDevice::SetVolume(int volume) {
    if (!m_bPresent) return;
    m_nVolume = std::clamp(volume, 0, 100);
    // Scales percent to 16 bits with rounding, 50 becoming 32768. Anything below 40 is sent as 40,
    // which is 26214, while m_nVolume keeps the requested value. The same level fills both halves
    // of the word, one per channel.
    const std::uint32_t level = static_cast<std::uint32_t>(std::clamp((std::max(m_nVolume, 40) * 65535 + 50) / 100, 0, 65535));
    platform::SetWaveOutVolume(m_backEnd, m_nDeviceId, level | level << 16);
}

int CWavDevice::GetVolume() {
    std::uint32_t level = 0;
    // The query only checks that the device still answers; the result is the percentage last set,
    // not the driver's level.
    if (!m_bPresent || !platform::GetWaveOutVolume(m_backEnd, m_nDeviceId, &level)) return 0;
    return m_nVolume;
}
