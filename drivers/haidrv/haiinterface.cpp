#include "drivers/haidrv/haiinterface.h"

#include <string>

#include "common/qmfile.h"
#include "drivers/haidrv/hailine.h"
#include "drivers/haidrv/hailightingcontroller.h"
#include "drivers/haidrv/haiproc.h"
#include "drivers/haidrv/haisecurity.h"
#include "drivers/haidrv/haitstat.h"
#include "platform/clock.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr int kSecurityType = 1003;
constexpr int kLightingType = 3005;
constexpr int kThermostatType = 2003;
constexpr int kNetworkParam1 = 1024;
// Also the period of the status query, so that the 3-second event poll keeps its time.
constexpr int kNetworkParam2 = 1000;
constexpr int kClientDataVersion = 30;
constexpr int kSecurityModeCommand = 48;
constexpr int kLastSecurityMode = 6;
constexpr const char* kSource = ".\\haii.cpp";
constexpr int kBadSecurityModeLine = 2640;

// The port as the blocking login reads and writes it.
class PortLine : public CHAILine {
public:
    explicit PortLine(CDeviceInterface& link) : m_link(link) {}
    int Write(const void* bytes, int n) override { return m_link.Write(bytes, n); }
    int Read(void* buffer, int n, std::uint32_t timeoutMs) override { return m_link.Read(buffer, n, timeoutMs); }

private:
    CDeviceInterface& m_link;
};

}  // namespace

CHAIInterface::CHAIInterface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, kNetworkParam1, kNetworkParam2),
      m_receive([this](const std::uint8_t* frame, int length) {
          if (frame[2] != kSetupData) Trace("HAIMSG: %s", HAIHex(frame, length + 4).c_str());
          HandleMessage(frame, length);
          m_bAwaitingReply = false;
      },
                [this](const char* why) {
                    Trace("%s", why);
                    if (CBridge* bridge = CommThread()) bridge->AddNReceiveErrors();
                }) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    SetStatusQueryPeriod(kNetworkParam2);
    m_temperaturePoll.SetElapsed(static_cast<std::int32_t>(kTemperaturePollMs));
}

CHAIInterface::~CHAIInterface() { EmptyQueue(); }

int CHAIInterface::CanAccept(int typeId) { return typeId == kSecurityType || typeId == kLightingType || typeId == kThermostatType ? 1 : 0; }

int CHAIInterface::HasCommand() {
    if (m_receive.Partial() && m_receive.DropStalled()) {
        if (CBridge* bridge = CommThread()) bridge->AddNReceiveErrors();
        Trace("Error MSG In transit too long");
    }
    CQMCriticalLock lock(*this, "haii", __LINE__);
    return !m_bAwaitingReply && !m_pending.empty();
}

int CHAIInterface::ProcessCommand() {
    if (m_login.State() != CHAILoginState::kLoggedIn) {
        TryLogin();
        return 1;
    }
    if (m_bAfterTimeout) {
        m_bAfterTimeout = false;
        m_login.Reset();
        return 0;
    }
    CQMCriticalLock lock(*this, "haii", __LINE__);
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
        if ((*it)->priority) {
            m_pending.splice(m_pending.begin(), m_pending, it);
            break;
        }
    if (m_pending.empty()) return 1;
    CHAIMessage& message = *m_pending.front();
    const int sent = Write(message.Bytes(), message.Size());
    Trace("SENDING: %s", HAIHex(message.Bytes(), message.Size()).c_str());
    if (sent && message.expectsReply) {
        m_bAwaitingReply = true;
        m_replyTimer.Restart();
    } else if (sent) {
        m_pending.pop_front();
    }
    return sent;
}

int CHAIInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    m_receive.Receive(bytes, n);
    return 1;
}

void CHAIInterface::OnInterfaceIdle() {
    // After a reset the setup follows the names.
    if (!Uploading() && !m_bNamesWanted && m_login.State() == CHAILoginState::kLoggedIn && m_bSetupPending) {
        QueueSetupRequest();
        m_bSetupPending = false;
    }
    if (m_bAwaitingReply && m_replyTimer.Elapsed() >= kReplyMs) TimeOut();
}

void CHAIInterface::TimeOut() {
    Trace("ERROR: Timeout waiting for response");
    for (CHAITStat* thermostat : Thermostats()) thermostat->RegisterHVACState(CHVACSystem::kLost);
    if (CBridge* bridge = CommThread()) bridge->AddNReceiveErrors();
    m_bAwaitingReply = false;
    SetLinkLost(true);
    m_login.Reset();
    m_bAfterTimeout = true;
    DropHead();
}

void CHAIInterface::Reset() {
    m_login.Reset();
    m_bAwaitingReply = false;
    m_bNamesWanted = true;
    EmptyQueue();
}

void CHAIInterface::Connected(int connected) {
    CDeviceNetwork::Connected(connected);
    m_login.Reset();
    if (!connected) return;
    m_bAwaitingReply = false;
    EmptyQueue();
}

int CHAIInterface::ReadClientData(CQMFile* file, int version) {
    if (!CDeviceInterface::ReadClientData(file, version)) return 0;
    std::int32_t reserved = 0;
    return version < kClientDataVersion || file->ReadInt(reserved) ? 1 : 0;
}

int CHAIInterface::WriteClientData(CQMFile* file, int version) {
    if (!CDeviceInterface::WriteClientData(file, version)) return 0;
    return version < kClientDataVersion || file->WriteInt(0) ? 1 : 0;
}

void CHAIInterface::QueueMessage(std::unique_ptr<CHAIMessage> message, int priority) {
    if (!message) return;
    CQMCriticalLock lock(*this, "haii", __LINE__);
    if (priority) message->priority = priority;
    m_pending.push_back(std::move(message));
}

void CHAIInterface::QueueOmniCommand(int command, int parameter1, int parameter2) {
    auto message = std::make_unique<CHAIMessage>(kCommand);
    for (int byte : {command, parameter1, parameter2 >> 8, parameter2}) message->Append(static_cast<std::uint8_t>(byte));
    message->AppendCRC();
    QueueMessage(std::move(message), 1);
}

bool CHAIInterface::QueueSecurityMode(int mode, int user, int area) {
    if (mode < 0 || mode > kLastSecurityMode) {
        AssertWrap(kSource, kBadSecurityModeLine);
        return false;
    }
    QueueOmniCommand(kSecurityModeCommand + mode, user, area);
    return true;
}

int CHAIInterface::FindUser(const std::string& code, int area) {
    CQMCriticalLock lock(*this, "haii", __LINE__);
    return HAIFindUser(m_userCodes, code, area);
}

CHAISecurity* CHAIInterface::SecurityComponent() {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* security = dynamic_cast<CHAISecurity*>(Client(i))) return security;
    return nullptr;
}

CHAILightingController* CHAIInterface::LightingController() {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* lighting = dynamic_cast<CHAILightingController*>(Client(i))) return lighting;
    return nullptr;
}

std::vector<CHAITStat*> CHAIInterface::Thermostats() { return CHAITStat::On(*this); }

CHAITStat* CHAIInterface::ThermostatByNetID(int number) { return CHAITStat::On(*this, number); }

bool CHAIInterface::IsBusy() {
    CQMCriticalLock lock(*this, "haii", __LINE__);
    return m_login.State() != CHAILoginState::kLoggedIn || !m_pending.empty();
}

std::vector<int> CHAIInterface::PendingTypes() {
    CQMCriticalLock lock(*this, "haii", __LINE__);
    std::vector<int> types;
    for (const auto& message : m_pending) types.push_back(message->Type());
    return types;
}

int CHAIInterface::TryLogin() {
    CHAISecurity* security = SecurityComponent();
    if (!security) return 0;
    const std::string code = security->LoginPIN();
    if (!m_login.MayTry(code)) return 0;
    Trace("Logging In...");
    PortLine line(*this);
    const int result = CHAILoginProc(line, *this, code).Run();
    SetLinkLost(false);
    switch (result) {
    case CHAILoginProc::kAccepted:
        Trace("Success");
        m_login.Record(result, code);
        QueueRequest(kRequestSystemInformation, 1);
        break;
    case CHAILoginProc::kRefused:
        m_login.Record(result, code);
        Trace("Login Failed - Actively Refused");
        platform::Sleep(kFailedLoginPauseMs);
        break;
    case CHAILoginProc::kNotDigits:
        Trace("Login Failed - The code is not digits");
        platform::Sleep(kFailedLoginPauseMs);
        break;
    default:
        Trace("Login Failed - No Repsonse");
        platform::Sleep(kFailedLoginPauseMs);
        break;
    }
    return m_login.State() == CHAILoginState::kLoggedIn ? 1 : 0;
}

void CHAIInterface::SetLinkLost(bool lost) {
    if (CHAISecurity* security = SecurityComponent())
        if (CSecPartition* first = security->Partition(0)) first->SetState(CHAISecurity::kLinkLost, lost);
}

void CHAIInterface::EmptyQueue() {
    CQMCriticalLock lock(*this, "haii", __LINE__);
    m_pending.clear();
}

void CHAIInterface::DropHead() {
    CQMCriticalLock lock(*this, "haii", __LINE__);
    if (!m_pending.empty()) m_pending.pop_front();
}

CHAIMessage* CHAIInterface::Head() {
    CQMCriticalLock lock(*this, "haii", __LINE__);
    return m_pending.empty() ? nullptr : m_pending.front().get();
}
