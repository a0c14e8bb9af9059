/*
 * Plays the controller's audio streams one after another. A stream number is first traded for its
 * wave format by a query to the server, the output is opened with that format, and the records
 * arriving at OnMessage then feed it samples. The end record clears the current stream and asks
 * the base device to wind down; OnIdle opens the next queued stream once the output is closed. The
 * constructor registers the device as a sink, without which it would get no records.
 */
#include "brevant/ui/streamwavdevice.h"

#include <vector>

#include "brevant/core/mulaw.h"
#include "brevant/core/panelsettings.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"

CStreamWavDevice* g_pWaveDevice = nullptr;

namespace {

// The bytes of a packed WAVEFORMATEX: 2 + 2 + 4 + 4 + 2 + 2 + 2 = 18. A sizeof could be larger
// through alignment padding.
constexpr int kFormatBytes = 18;

int StreamVolume() {
    const CPanelSettings defaults;
    const CPanelSettings* settings = g_pMainWnd ? g_pMainWnd->GetPanelSettings() : &defaults;
    return settings->StreamVolume();
}

// The count read at the record's position, when that many bytes follow it.
bool ReadCount(CQMMSG* record, std::int32_t& count) {
    record->ResetRead();
    if (!record->GetInt(&count)) return false;
    // Position() is past the count by now, so only the bytes behind it are compared. Zero passes;
    // a negative count is refused, which the cast to size_t in WriteMuLawChunk relies on.
    return count >= 0 && count <= record->DataSize() - record->Position();
}

}  // namespace

CStreamWavDevice::CStreamWavDevice(platform::WaveBackEnd backEnd) : CWavDevice(backEnd) {
    if (CQMServer* server = GetServer()) {
        server->AddSink(this);
        m_bRegistered = 1;
    }
}

CStreamWavDevice::~CStreamWavDevice() {
    // Set only when the constructor found a server, so a device that was never added is not
    // removed.
    if (m_bRegistered)
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
    m_pending.clear();
}

void CStreamWavDevice::PlayStream(int stream) {
    if (m_nCurrentStream == kNoStream)
        OpenStream(stream);
    else
        m_pending.push_back(stream);
}

void CStreamWavDevice::OpenStream(int stream) {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    CQMMSG ask(ID(), kMsgStreamFormat);
    ask.PutInt(stream);
    ask.PutInt(ID());
    if (!query.Ask(&reply, &ask) || !reply || reply->DataSize() < kFormatBytes) return;
    platform::WAVEFORMATEX format;
    reply->ResetRead();
    if (!reply->GetData(&format, kFormatBytes) || format.wFormatTag != platform::WAVE_FORMAT_PCM) return;
    const int volume = StreamVolume();
    if (!OpenOutput(format, volume)) {
        // One retry after a stop. This is the class's own StopOutput, so the controller also gets
        // a stopped record.
        StopOutput();
        if (!OpenOutput(format, volume)) return;
    }
    // Set only after a successful open: a failed request leaves kNoStream, and the next PlayStream
    // tries at once.
    m_nCurrentStream = stream;
}

int CStreamWavDevice::GetVolume() {
    // A negative level means not yet set. The setting is read once and kept; before the main
    // window exists the result stays -1.
    if (m_nStoredVolume < 0 && g_pMainWnd) m_nStoredVolume = g_pMainWnd->GetPanelSettings()->PlaybackVolume();
    return m_nStoredVolume;
}

void CStreamWavDevice::SetVolume(int volume) {
    CWavDevice::SetVolume(volume);
    m_nStoredVolume = volume;
}

void CStreamWavDevice::StopOutput() {
    CWavDevice::StopOutput();
    CQMMSG stopped(ID(), kMsgStopped);
    if (CQMServer* server = GetServer()) server->Send(&stopped);
}

void CStreamWavDevice::OnIdle() {
    CWavDevice::OnIdle();
    if (m_pending.empty() || IsOutputOpen()) return;
    const int stream = m_pending.front();
    m_pending.pop_front();
    OpenStream(stream);
}

void CStreamWavDevice::WritePcmChunk(CQMMSG* record) {
    std::int32_t length = 0;
    if (!ReadCount(record, length)) {
        QMAssert("wavdevice", __LINE__, 1);
        return;
    }
    Write(record->DataAtPosition(), length);
}

void CStreamWavDevice::WriteMuLawChunk(CQMMSG* record) {
    std::int32_t count = 0;
    if (!ReadCount(record, count)) {
        QMAssert("wavdevice", __LINE__, 1);
        return;
    }
    const std::uint8_t* codes = record->DataAtPosition();
    // Each mu-law code grows to a 16-bit sample, low byte first: a sample of -2 is stored as 0xFE,
    // 0xFF.
    std::vector<std::uint8_t> linear(static_cast<std::size_t>(count) * 2);
    for (std::int32_t i = 0; i < count; ++i) {
        const int sample = MuLawToLinear(codes[i]);
        linear[2 * i] = static_cast<std::uint8_t>(sample & 0xFF);
        linear[2 * i + 1] = static_cast<std::uint8_t>((sample >> 8) & 0xFF);
    }
    Write(linear.data(), static_cast<int>(linear.size()));
}

void CStreamWavDevice::OnMessage(CQMMSG* record) {
    switch (record->MessageID()) {
        case kMsgPcm:
            // This record is all samples, with no count in front.
            Write(record->Data(), record->DataSize());
            break;
        case kMsgPcmChunk:
            WritePcmChunk(record);
            break;
        case kMsgMuLawChunk:
            WriteMuLawChunk(record);
            break;
        case kMsgStreamEnd:
            m_nCurrentStream = kNoStream;
            SetAutoClose(1);
            DeactivateOutput();
            break;
        default:
            break;
    }
}

void CStreamWavDevice::OnConnectionChanged(int connected) {
    // The qualified call bypasses the override, so no stopped record is sent over the lost
    // connection.
    if (!connected) CWavDevice::StopOutput();
    m_nCurrentStream = kNoStream;
}
