// The SlimProto player component: construction, saved data, and the operations the core calls
// from its own threads (commands, volume, state, buffer levels and the audio it feeds).
#include "drivers/logitechdrv/squeezebox.h"

#include "drivers/logitechdrv/slimproc.h"

#include <algorithm>
#include <cstring>

#include "drivers/logitechdrv/squeezeboxserver.h"
#include "varkel/house/eventserver.h"
#include "common/qmfile.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "squeezebox";
constexpr int kCommandLine = 2022;
constexpr int kVolumeLine = 2040;

constexpr int kStopCommand = 2000;
constexpr int kPauseCommand = 2001;
constexpr int kResumeCommand = 2002;
constexpr int kPlayCommand = 2003;
constexpr int kQuickRestartCommand = 2004;

constexpr int kNormBytes = 256000;
constexpr double kNormMs = 8000;
constexpr double kMinMs = 500;
constexpr std::uint32_t kStarvedMs = 3500;
constexpr int kReadyBytes = 100000;
constexpr std::uint32_t kQuickRestartMs = 10000;

constexpr int kPowerOnEvent = 2273;
constexpr int kPowerOffEvent = 2274;
constexpr int kFirstKeyEvent = 2254;
constexpr int kLastRegisteredKeyEvent = 2263;
constexpr int kAudioFamily = 3;

}  // namespace

CSqueezeBox::CSqueezeBox(CSystemComponentDef* def)
    : CAudioSystem(def), CNetworkDevice(CSqueezeBoxServer::kDefaultPort), CTraceProducer(TypeName()), m_nType(ComponentType()) {
    SetFloatSetting(5.5);
    SetCapabilities(m_nType == 5008 ? 3 : 35);
    Settings().Declare(kServerPortSetting, "3483", CSettingTable::Kind::Port);
    Settings().Declare(kJSONPortSetting, "9050", CSettingTable::Kind::Port);
    Settings().Declare(kStreamPortSetting, "9000", CSettingTable::Kind::Port);
    Settings().Declare(kPlayerPortSetting, "3483", CSettingTable::Kind::Port);
    m_pServer = CSqueezeBoxServer::Join(this, &m_nStreamPortIndex);
}

CSqueezeBox::~CSqueezeBox() {
    WaitStopThread(10000);
    CSqueezeBoxServer::Leave(this);
    CloseConnections();
}

int CSqueezeBox::ReadData(CQMFile* file, int version) {
    if (!ReadNetData(file, version) || !CAudioSystem::ReadData(file, version)) return 0;
    std::array<std::uint8_t, 6> mac{};
    if (!file || !file->ReadBytes(mac.data(), 6)) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_mac = mac;
    return 1;
}

int CSqueezeBox::WriteData(CQMFile* file, int version) {
    if (!WriteNetData(file, version) || !CAudioSystem::WriteData(file, version)) return 0;
    const std::array<std::uint8_t, 6> mac = MAC();
    return file && file->WriteBytes(mac.data(), 6) ? 1 : 0;
}

void CSqueezeBox::RegisterEventServer() {
    CAudioSystem::RegisterEventServer();
    for (int code : {kPowerOnEvent, kPowerOffEvent}) CEventServer::CheckEvent(ID(), code, kAudioFamily, 0);
    for (int code = kFirstKeyEvent; code <= kLastRegisteredKeyEvent; ++code) CEventServer::CheckEvent(ID(), code, kAudioFamily, 0);
}

int CSqueezeBox::SupportsServiceType(int id) const { return id == 1000 || id == 1001 || id == 1002 || id == 1010 ? 1 : 0; }

void CSqueezeBox::QueueCommand(int code) {
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_commands.push_back(code);
    }
    CommWake().Signal();
}

int CSqueezeBox::PlayerCommand(int code) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    switch (code) {
        case kStopCommand:
            Idle(1);
            m_commands.clear();
            if (m_pCurrentProc) m_pCurrentProc->Cancel();
            QueueCommand(kQueueReady);
            break;
        case kPauseCommand:
            Idle(1);
            QueueCommand(kQueuePause);
            break;
        case kResumeCommand:
            Idle(0);
            QueueCommand(kQueueResume);
            break;
        case kPlayCommand:
            Idle(0);
            QueueCommand(kQueuePlay);
            break;
        case kQuickRestartCommand:
            Idle(1);
            m_bQuickRestart = true;
            m_quickRestart.Restart();
            QueueCommand(kQueueReady);
            break;
        default: AssertWrap(kSource, kCommandLine); break;
    }
    return 1;
}

int CSqueezeBox::SetVolume(int level) {
    CAudioSystem::SetVolume(level);
    const int stored = IsMuted() ? 0 : level;
    if (stored < 0 || stored > 100) {
        AssertWrap(kSource, kVolumeLine);
        return 1;
    }
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_nRequestedVolume = stored;
    }
    QueueCommand(kQueueVolume);
    return 1;
}

int CSqueezeBox::GetPlayerState(int* state, int* volume) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    if (state) *state = m_control == platform::kNoSocket ? kReady : m_nState;
    if (volume) *volume = m_nAppliedVolume;
    return 1;
}

int CSqueezeBox::CommandStackEmpty() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_commands.empty() ? 1 : 0;
}

int CSqueezeBox::MinBufferOK() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return MP3Buffer().TimeInBuffer() > kMinMs || m_lastPacket.Elapsed() < kStarvedMs ? 1 : 0;
}

int CSqueezeBox::NormBufferOK() { return MP3Buffer().BytesInBuffer() > kNormBytes || MP3Buffer().TimeInBuffer() > kNormMs ? 1 : 0; }

int CSqueezeBox::NormBufferPct() {
    const double bytes = static_cast<double>(MP3Buffer().BytesInBuffer()) / kNormBytes;
    const double ms = MP3Buffer().TimeInBuffer() / kNormMs;
    return static_cast<int>(100 * std::max(bytes, ms));
}

int CSqueezeBox::PreBufferPct() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_nSentBytes < kNormBytes ? static_cast<int>(100LL * m_nSentBytes / kNormBytes) : 100;
}

void CSqueezeBox::ClearMP3Stream() {
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (m_bQuickRestart && m_quickRestart.Elapsed() < kQuickRestartMs) return;
    }
    MP3Buffer().ClearAll();
}

int CSqueezeBox::ReadyMP3Frame() { return MP3Buffer().BytesInBuffer() < kReadyBytes ? 1 : 0; }

int CSqueezeBox::ProcessMP3Frame(const CMP3FrameInfo& info, const std::uint8_t* data, int length, int type, int param) {
    if (!data || length <= 0) return 1;
    auto* packet = new CMP3Packet(info, length, data);
    packet->SetStream(type, param);
    MP3Buffer().AddNewPacket(packet);
    return 1;
}

int CSqueezeBox::State() const {
    CQMCriticalLock lock(const_cast<CSqueezeBox&>(*this), kSource, __LINE__);
    return m_nState;
}

std::array<std::uint8_t, 6> CSqueezeBox::MAC() const {
    CQMCriticalLock lock(const_cast<CSqueezeBox&>(*this), kSource, __LINE__);
    return m_mac;
}

std::array<std::uint8_t, 16> CSqueezeBox::UUIDBytes() const {
    CQMCriticalLock lock(const_cast<CSqueezeBox&>(*this), kSource, __LINE__);
    return m_uuid;
}

bool CSqueezeBox::HasMAC(const std::uint8_t* mac) const {
    const std::array<std::uint8_t, 6> stored = MAC();
    return std::any_of(stored.begin(), stored.end(), [](std::uint8_t b) { return b != 0; }) && std::memcmp(stored.data(), mac, 6) == 0;
}

bool CSqueezeBox::HasControl() const { return m_control.load() != platform::kNoSocket; }
bool CSqueezeBox::HasStream() const { return m_stream.load() != platform::kNoSocket; }

int CSqueezeBox::Brightness() const {
    CQMCriticalLock lock(const_cast<CSqueezeBox&>(*this), kSource, __LINE__);
    return m_nBrightness;
}

int CSqueezeBox::PowerOn() const {
    CQMCriticalLock lock(const_cast<CSqueezeBox&>(*this), kSource, __LINE__);
    return m_bPower ? 1 : 0;
}

int CSqueezeBox::RequestedVolume() const {
    CQMCriticalLock lock(const_cast<CSqueezeBox&>(*this), kSource, __LINE__);
    return m_nRequestedVolume;
}

int CSqueezeBox::NQueuedKeys() const {
    CQMCriticalLock lock(const_cast<CSqueezeBox&>(*this), kSource, __LINE__);
    return static_cast<int>(m_keys.size());
}

CRGBImage CSqueezeBox::DisplayImage() const {
    CQMCriticalLock lock(const_cast<CSqueezeBox&>(*this), kSource, __LINE__);
    return m_image;
}

int CSqueezeBox::StreamPortBase() const {
    const int base = Settings().Int(kStreamPortSetting);
    return base > 0 ? base : 9000;
}
