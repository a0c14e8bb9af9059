#include "brevant/ui/intercomlink.h"

#include <algorithm>
#include <vector>

#include "brevant/core/mulaw.h"
#include "brevant/core/socketpoll.h"
#include "brevant/ui/streamwavdevice.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

int g_bIntercomPanelShown = 0;

int IsIntercomPanelShown() { return g_bIntercomPanelShown; }

namespace {

constexpr std::uint32_t kNoiseIntervalMs = 250;
constexpr std::uint32_t kNoiseIntervalTalkingMs = 1000;
constexpr std::uint32_t kHoldGraceMs = 250;
constexpr std::uint32_t kListenReportMs = 50;
constexpr int kGainTarget = 75;
constexpr int kMaxGain = 10;
constexpr int kLowestThreshold = 3;

// Intercom speech: mono 11025 Hz 16-bit.
platform::WAVEFORMATEX SpeechFormat() { return platform::PcmFormat(11025, 16); }

bool ControllerTakesData() {
    CQMServer* server = GetServer();
    return server && IsSocketWritable(server->Socket()->GetHandle());
}

void Send(CQMMSG& record) {
    if (CQMServer* server = GetServer()) server->Send(&record);
}

}  // namespace

CIntercomLink::CIntercomLink(CIntercomObserver* observer, int target)
    : m_nTargetId(target), m_pObserver(observer), m_pRecordStream(std::make_unique<CAudioStream>()) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    *m_pRecordStream->GetFormat() = SpeechFormat();
    std::fill(std::begin(m_history), std::end(m_history), kStartNoise);
    m_dwLastReport = m_dwLastAverage = m_dwTalkStart = platform::TickCount();
}

CIntercomLink::~CIntercomLink() {
    StopTalking();
    Disconnect();
    StopRecording();
    if ((m_nState & kListening) && g_pWaveDevice) g_pWaveDevice->StopOutput();
    m_pRecordStream.reset();
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

int CIntercomLink::StartThreshold(int average) { return std::max(average * 150 / 100, kLowestThreshold); }

int CIntercomLink::HoldThreshold(int average, std::uint32_t ms) {
    const int a = average * 90 / 100;
    const int b = average * 110 / 100;
    const auto t = static_cast<std::int64_t>(ms);
    std::int64_t threshold = b;
    if (t < 1000)
        threshold = average * 50 / 100 + a * t / 1000;
    else if (t < 5000)
        threshold = a + (t - 1000) * b / 4000;
    return static_cast<int>(std::max<std::int64_t>(threshold, kLowestThreshold));
}

int CIntercomLink::ChunkGain(int level) { return level > 0 ? std::clamp(kGainTarget / level, 1, kMaxGain) : 1; }

void CIntercomLink::SetMode(int handsFree, int passive) {
    m_bHandsFree = handsFree;
    StopTalking();
    Disconnect();
    StopRecording();
    if (!handsFree) return;
    StartRecording();
    if (!passive) Connect();
}

void CIntercomLink::OnCommand(int command) {
    if (command != kCommandConnectionLost) return;
    StopRecording();
    StopTalking();
    m_nState = 0;
    Report(kReportIdle, 0);
}

int CIntercomLink::Service(int pass) {
    if (m_bHandsFree) {
        ServiceHandsFree();
        return 0;
    }
    if (m_nState == kListening && TicksSince(m_dwLastReport) > kListenReportMs && g_pWaveDevice) {
        if (g_pWaveDevice->GetLevel(&m_nLevel)) Report(kReportListening, m_nLevel);
        m_dwLastReport = platform::TickCount();
    }
    return pass;
}

void CIntercomLink::ServiceHandsFree() {
    if (!g_pWaveDevice) return;
    if (g_pWaveDevice->IsOutputOpen()) {
        int level = 0;
        if (g_pWaveDevice->GetLevel(&level)) {
            Report(kReportListening, level);
            m_dwLastReport = platform::TickCount();
        }
        StopRecording();
        return;
    }
    StartRecording();
    g_pWaveDevice->GetLevel(&m_nLevel);
    TakeNoiseSample();
    if (!(m_nState & kTalking)) {
        if (m_nLevel > StartThreshold(m_nNoiseAverage)) {
            StartTalking();
            m_dwTalkStart = platform::TickCount();
        }
    } else {
        const std::uint32_t talked = TicksSince(m_dwTalkStart);
        if (talked > kHoldGraceMs && m_nLevel < HoldThreshold(m_nNoiseAverage, talked - kHoldGraceMs)) StopTalking();
    }
    SendSpeech();
    Report((m_nState & kTalking) ? kReportTalking : kReportIdle, m_nLevel);
    m_dwLastReport = platform::TickCount();
}

void CIntercomLink::TakeNoiseSample() {
    const std::uint32_t interval = (m_nState & kTalking) ? kNoiseIntervalTalkingMs : kNoiseIntervalMs;
    int level = 0;
    if (TicksSince(m_dwLastAverage) <= interval || !g_pWaveDevice->GetLevel(&level)) return;
    m_history[m_nHistoryIndex] = level;
    m_nHistoryIndex = (m_nHistoryIndex + 1) % kHistory;
    int sum = 0;
    for (int entry : m_history) sum += entry;
    m_nNoiseAverage = sum / kHistory;
    m_dwLastAverage = platform::TickCount();
}

// The newest block stays behind, and only what the link takes now goes.
void CIntercomLink::SendSpeech() {
    if (!(m_nState & kTalking)) {
        m_pRecordStream->DeleteAll();
        return;
    }
    while (ControllerTakesData() && m_pRecordStream->GetCount() > 1) {
        std::unique_ptr<CAudioBlock> block(static_cast<CAudioBlock*>(m_pRecordStream->RemoveHead()));
        if (m_nLevel > 0) block->Amplify(ChunkGain(m_nLevel));
        const std::uint32_t samples = block->GetLength() / 2;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(block->GetData());
        std::vector<std::uint8_t> codes(samples);
        for (std::uint32_t i = 0; i < samples; ++i)
            codes[i] = static_cast<std::uint8_t>(LinearToMuLaw(static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8))));
        CQMMSG chunk(ID(), kMsgAudio);
        chunk.PutInt(static_cast<std::int32_t>(samples));
        chunk.PutData(codes.data(), static_cast<int>(codes.size()));
        Send(chunk);
    }
}

void CIntercomLink::Report(int code, int level) {
    if (m_pObserver) m_pObserver->OnLinkEvent(code, level);
}

int CIntercomLink::StartRecording() {
    if (m_nState & kRecording) return 1;
    if (!g_pWaveDevice || g_pWaveDevice->IsInputOpen()) return 0;
    if (!g_pWaveDevice->OpenInput(m_pRecordStream.get())) return 0;
    m_nState |= kRecording;
    return 1;
}

void CIntercomLink::StopRecording() {
    if ((m_nState & kRecording) && g_pWaveDevice) g_pWaveDevice->StopInput();
    m_nState &= ~kRecording;
}

void CIntercomLink::StartTalking() {
    if (m_nState & kTalking) return;
    CQMMSG start(ID(), kMsgTalkStart);
    start.PutData(m_pRecordStream->GetFormat(), sizeof(platform::WAVEFORMATEX));
    start.PutInt(kStation);
    start.PutInt(m_nTargetId);
    Send(start);
    m_nState |= kTalking;
}

void CIntercomLink::StopTalking() {
    if (!(m_nState & kTalking)) return;
    const std::uint32_t start = platform::TickCount();
    while (!ControllerTakesData() && TicksSince(start) < kSocketWaitMs) platform::Sleep(kSocketStepMs);
    CQMMSG end(ID(), kMsgTalkEnd);
    Send(end);
    m_nState &= ~kTalking;
}

void CIntercomLink::SendToTarget(std::int16_t message) {
    CQMMSG record(ID(), message);
    record.PutInt(kStation);
    record.PutInt(m_nTargetId);
    Send(record);
}

void CIntercomLink::Connect() {
    if (m_nState & kConnected) return;
    SendToTarget(kMsgConnect);
    m_nState |= kConnected;
}

void CIntercomLink::Disconnect() {
    if (!(m_nState & kConnected)) return;
    SendToTarget(kMsgDisconnect);
    m_nState &= ~kConnected;
}

void CIntercomLink::OnMessage(CQMMSG* record) {
    record->ResetRead();
    std::int32_t value = 0;
    switch (record->MessageID()) {
        case kMsgRemoteTalk:
            if (!record->GetInt(&value)) break;  // a short record names no talker
            if (m_nTargetId != 0 && value != m_nTargetId) break;
            StopRecording();
            StopTalking();
            if (!m_bHandsFree) m_nState = kListening;
            break;
        case kMsgRemoteTalkEnd:
            if (m_nState != kListening) break;
            m_nState = 0;
            Report(kReportIdle, 0);
            break;
        case kMsgRemoteNotice:
            record->GetInt(&value);
            break;
        default:
            break;
    }
    record->ResetRead();
}

void CIntercomLink::OnConnectionChanged(int connected) {
    if (!connected) {
        StopRecording();
        m_nState = 0;
        return;
    }
    if (m_bHandsFree) SetMode(1, m_pObserver ? 0 : 1);
}
