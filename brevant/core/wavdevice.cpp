#include "brevant/core/wavdevice.h"

#include <cstring>
#include <new>

CWavDevice* g_pWaveDevice = nullptr;

namespace {

// A queued buffer: the header and its copy of the samples in one allocation.
struct QueuedBuffer {
    platform::WAVEHDR header;
    std::unique_ptr<char[]> data;
};

}  // namespace

CWavDevice::CWavDevice(platform::WaveBackEnd backEnd) : m_backEnd(backEnd) {}

CWavDevice::~CWavDevice() { CloseOutput(); }

bool CWavDevice::SameFormat(const platform::WAVEFORMATEX& a, const platform::WAVEFORMATEX& b) {
    return a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec && a.wBitsPerSample == b.wBitsPerSample;
}

int CWavDevice::OpenOutput(const platform::WAVEFORMATEX& format, int volume) {
    if (m_pOut && !SameFormat(m_format, format)) {
        if (!m_bSoundEffect) return 0;  // the open output is someone else's stream
        CloseOutput();
    }
    if (!m_pOut) {
        auto out = std::make_unique<platform::WaveOut>(format, [this](platform::WAVEHDR* h) { OnDone(h); });
        if (out->Open(m_backEnd) != platform::WaveResult::Ok) return 0;
        m_pOut = std::move(out);
        m_format = format;
        m_bSoundEffect = 0;
    }
    if (volume >= 0) m_nVolume = volume;
    return 1;
}

int CWavDevice::Write(const void* samples, std::uint32_t bytes) {
    if (!m_pOut) return 1;
    auto* buffer = new (std::nothrow) QueuedBuffer;
    if (buffer) buffer->data.reset(new (std::nothrow) char[bytes ? bytes : 1]);
    if (!buffer || !buffer->data) {
        delete buffer;
        return 2;
    }
    std::memcpy(buffer->data.get(), samples, bytes);
    buffer->header.lpData = buffer->data.get();
    buffer->header.dwBufferLength = bytes;
    buffer->header.dwUser = reinterpret_cast<std::uintptr_t>(buffer);
    if (m_pOut->Prepare(&buffer->header) != platform::WaveResult::Ok ||
        m_pOut->Write(&buffer->header) != platform::WaveResult::Ok) {
        m_pOut->Unprepare(&buffer->header);
        delete buffer;
        CloseOutput();
        return 0;
    }
    return 1;
}

void CWavDevice::CloseOutput() {
    if (!m_pOut) return;
    m_pOut->Reset();  // every queued buffer comes back and is freed before Reset returns
    m_pOut->Close();
    m_pOut.reset();
}

// On the device's callback thread: the buffer is no longer the device's.
void CWavDevice::OnDone(platform::WAVEHDR* header) {
    m_nBytesPlayed += header->dwBufferLength;
    delete reinterpret_cast<QueuedBuffer*>(header->dwUser);
}
