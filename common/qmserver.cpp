#include "common/qmserver.h"

#include <cstring>

#include "common/connectstatus.h"
#include "common/loginrecord.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmregistry.h"
#include "common/rijndael.h"
#include "common/servicelink.h"

namespace {
CQMServer* g_pServer = nullptr;

constexpr const char kLocalConfigUser[] = "Local Config";
constexpr const char kDefaultServicePassword[] = "k71)m#p4__+z9q2w";
constexpr int kLoginCapacity = 256;
CServiceLink g_noServiceLink;

CQMString EightBit(CQMString text) {
    text.ConvertTochar();
    return text;
}
}  // namespace

CQMServer* GetServer() { return g_pServer; }

CQMString ServicePassword() {
    CQMString password(kDefaultServicePassword);
    CQMRegistry(CQMString("Connection")).ReadString(CQMString("ServicePassword"), password);
    return password;
}

CQMServer::CQMServer(ClientBuild build) : CMessageSink(0), m_pServiceLink(&g_noServiceLink), m_build(build) {
    QM_VERIFY(!g_pServer);
    g_pServer = this;
    m_socket.SetOwner(this);
    AddSink(this);
    SetReportChannel(&m_reportChannel);
}

CQMServer::~CQMServer() {
    SetReportChannel(nullptr);
    m_socket.Disconnect();
    m_socket.SetOwner(nullptr);
    RemoveSink(this);
    ClearPending();
    g_pServer = nullptr;
}

void CQMServer::SetServiceLink(CServiceLink* link) { m_pServiceLink = link ? link : &g_noServiceLink; }

void CQMServer::SetSystemName(const char* name) {
    std::memset(m_szSystemName, 0, sizeof m_szSystemName);
    if (name) std::strncpy(m_szSystemName, name, sizeof m_szSystemName - 1);
}

void CQMServer::SetIdentityText(int index, const CQMString& text) {
    if (QM_VERIFY(index >= 0 && index < 3)) m_identity[index] = text;
}

CQMString CQMServer::IdentityText(int index) const {
    return index >= 0 && index < 3 ? m_identity[index] : CQMString();
}

void CQMServer::SetCommandLineLogin(const CQMString& userName, const CQMString& password) {
    m_strCommandLineUser = userName;
    m_strCommandLinePassword = password;
}

void CQMServer::Status(CConnectStatus* status, const CQMString& text) const {
    if (status) status->OnStatus(text);
}

int CQMServer::AskChallenge(CQMString& challenge, int timeoutMs) {
    CQMQuery query;
    query.SetTimeout(timeoutMs);
    CQMMSG request(0, kMsgChallenge);
    CQMMSG* reply = nullptr;
    return query.Ask(&reply, &request) && reply->GetString(challenge);
}

int CQMServer::ConnectLocal(const platform::SocketAddress& address, int clientType) {
    if (!m_build.challengeLogin) return 0;
    m_bLoginFailed = 0;
    m_bAutoReconnect = 1;
    m_socket.Disconnect();
    m_address = address;
    if (!m_socket.Connect(m_address, 0)) return 0;
    CQMString challenge;
    if (!AskChallenge(challenge, CQMQuery::kDefaultTimeoutMs)) {
        m_socket.Disconnect();
        return 0;
    }
    // Remembered like every other login, so that a login-mode reconnect can log in again.
    m_strPassword = m_strCommandLinePassword;
    m_strUserName = CQMString(kLocalConfigUser);
    m_nClientType = clientType;
    return LogIn(challenge, m_strPassword, m_nClientType, m_strUserName);
}

int CQMServer::ServiceConnectAt(const platform::SocketAddress& address, platform::SocketHandle socket,
                                CConnectStatus* status) {
    if (!m_build.challengeLogin) return 0;
    m_bLoginFailed = 0;
    m_bAutoReconnect = 1;
    m_socket.Disconnect();
    m_address = address;
    CQMString challenge;
    return Connect(challenge, ServicePassword(), kServiceClientType, CQMString(kServiceUserName), status, socket);
}

int CQMServer::Connect(CQMString& challenge, const CQMString& password, int clientType, const CQMString& userName,
                       CConnectStatus* status, platform::SocketHandle socket) {
    if (!m_build.challengeLogin) return 0;
    m_strPassword = password;
    m_strUserName = userName;
    m_nClientType = clientType;
    if (socket == platform::kNoSocket) {
        std::uint32_t a = m_address.address;
        CQMString text;
        text.Format("Connecting to System at (%d.%d.%d.%d:%d)", a & 0xff, (a >> 8) & 0xff, (a >> 16) & 0xff,
                    a >> 24, platform::HostPort(m_address));
        Status(status, text);
        if (!m_socket.Connect(m_address, 0)) {
            text.Format("ERROR: Cannot connect to system at public address (%ld)", static_cast<long>(platform::LastSocketError()));
            Status(status, text);
            return 0;
        }
    } else if (!m_socket.Attach(socket)) {
        Status(status, CQMString("ERROR: Logging in through Relay Server"));
        return 0;
    }
    Status(status, CQMString("Connected to system, logging in..."));
    Status(status, CQMString("Getting Challenge String"));
    if (!AskChallenge(challenge, kLoginTimeoutMs)) {
        Status(status, CQMString("ERROR: Communication error while logging in."));
        m_socket.Disconnect();
        return 0;
    }
    if (!LogIn(challenge, password, clientType, userName)) {
        Status(status, CQMString("Connection Actively Refused by Gateway"));
        m_socket.Disconnect();
        return 0;
    }
    Status(status, CQMString("Connection to system OK"));
    m_bNotifyPending = 1;
    return 1;
}

int CQMServer::LogIn(const CQMString& challenge, const CQMString& password, int clientType, const CQMString& userName) {
    if (!m_build.challengeLogin) {
        m_bLoginFailed = 1;
        return 0;
    }
    std::uint8_t response[16] = {};
    MakeLoginResponse(EightBit(challenge), EightBit(password), response);
    CQMMSG login(0, CQMSocket::kMsgLogin, kLoginCapacity);
    PutLoginHead(login, clientType, EightBit(userName), response, m_build.platformCode);
    login.PutString(m_identity[0]);
    login.PutString(m_identity[1]);
    CQMQuery query;
    query.SetTimeout(kLoginTimeoutMs);
    if (query.Ask(nullptr, &login)) return 1;
    m_bLoginFailed = 1;
    return 0;
}

int CQMServer::ConnectToSystem(CConnectStatus* status) {
    m_bLoginFailed = 0;
    m_bAutoReconnect = 1;
    m_address = platform::SocketAddress{};
    return ResearchByPing(status);
}

int CQMServer::Send(CQMMSG* record) {
    if (!record) return 0;
    return m_socket.Send(*record);
}

int CQMServer::ReconnectByPing(CConnectStatus* status) {
    if (IsConnected()) return 1;
    return m_socket.ConnectByPing(m_szSystemName, status);
}

int CQMServer::ResearchByPing(CConnectStatus* status) {
    m_socket.Disconnect();
    return m_socket.ConnectByPing(m_szSystemName, status);
}

void CQMServer::Disconnect() {
    m_bAutoReconnect = 0;
    m_socket.Disconnect();
}

// Ids held by registered sinks are passed over, so that a wrap never gives one id to two sinks.
std::int16_t CQMServer::NextSinkID() {
    for (int tries = 0; tries < kLastSinkID; ++tries) {
        m_nNextSinkID = m_nNextSinkID >= kLastSinkID ? 1 : static_cast<std::int16_t>(m_nNextSinkID + 1);
        if (!FindSink(m_nNextSinkID)) return m_nNextSinkID;
    }
    QM_VERIFY(false);  // every id is held
    return m_nNextSinkID;
}

CMessageSink* CQMServer::FindSink(std::int16_t id) {
    for (CQMPos pos = m_sinks.GetHeadPosition(); pos;) {
        auto* sink = static_cast<CMessageSink*>(m_sinks.GetNext(pos));
        if (sink->ID() == id) return sink;
    }
    return nullptr;
}

void CQMServer::AddSink(CMessageSink* sink) {
    if (!sink || !QM_VERIFY(!m_sinks.Contains(sink))) return;
    m_sinks.AddTail(sink);
}

void CQMServer::RemoveSink(CMessageSink* sink) { m_sinks.Remove(sink); }

int CQMServer::AnySinkMarked() {
    for (CQMPos pos = m_sinks.GetHeadPosition(); pos;)
        if (static_cast<CMessageSink*>(m_sinks.GetNext(pos))->Marked()) return 1;
    return 0;
}

// Walks by position: a sink may add sinks or remove itself or later ones in its handler, and the
// walk goes on with whatever now stands at the next position.
template <typename Call>
void CQMServer::WalkSinks(Call call) {
    for (int index = 0;; ++index) {
        CQMPos pos = m_sinks.FindIndex(index);
        if (!pos) return;
        call(static_cast<CMessageSink*>(m_sinks.GetAt(pos)));
    }
}

void CQMServer::Broadcast(CQMMSG* record) {
    QM_VERIFY(!m_bBroadcasting);
    int outer = m_bBroadcasting;
    m_bBroadcasting = 1;
    WalkSinks([record](CMessageSink* sink) { sink->OnMessage(record); });
    m_bBroadcasting = outer;
}

void CQMServer::NotifyConnection(int state) {
    WalkSinks([state](CMessageSink* sink) { sink->OnConnectionChanged(state); });
}

void CQMServer::Dispatch(CQMMSG* record) {
    if (!record) return;
    std::int16_t id = record->SenderID();
    if (!QM_VERIFY(id >= 0)) return;
    if (id == kBroadcastSender) {
        Broadcast(record);
    } else if (CMessageSink* sink = FindSink(id)) {
        sink->OnMessage(record);
    }
}

int CQMServer::TakePending(std::int16_t sinkId) {
    for (CQMPos pos = m_pending.GetHeadPosition(); pos;) {
        CQMPos at = pos;
        auto* record = static_cast<CQMMSG*>(m_pending.GetNext(pos));
        if (sinkId != kBroadcastSender && record->SenderID() != sinkId) continue;
        m_pending.RemoveAt(at);
        Dispatch(record);
        delete record;
        return 1;
    }
    return 0;
}

void CQMServer::QueueRecord(const QMT_HEADER* header) {
    if (!QM_VERIFY(m_pending.GetCount() < kPendingLimit)) {
        ClearPending();
        return;
    }
    CQMMSG view(header);
    m_pending.AddTail(view.CreateCopy());
}

void CQMServer::ClearPending() {
    while (!m_pending.IsEmpty()) delete static_cast<CQMMSG*>(m_pending.RemoveHead());
}

// Opens the link again to the known controller, or finds one by name: 1 open, 0 failed, -1 when
// there is nothing to reconnect to.
int CQMServer::Reconnect(CConnectStatus* status) {
    if (m_address.address != 0) {
        if (m_bLoginMode && !m_bAutoReconnect) return 0;
        if (!m_socket.Connect(m_address, !m_bLoginMode)) return 0;
        if (m_bLoginMode) {
            CQMString challenge;
            if (!AskChallenge(challenge, CQMQuery::kDefaultTimeoutMs) ||
                !LogIn(challenge, m_strPassword, m_nClientType, m_strUserName))
                return 0;
        }
        m_bNotifyPending = 1;
        return 1;
    }
    if (!m_bAutoReconnect) return -1;
    return ReconnectByPing(status);
}

int CQMServer::ProcessMessages(CConnectStatus* status, std::int16_t sinkId, int timeoutMs) {
    if (TakePending(sinkId)) return 2;
    bool general = sinkId == 0 || sinkId == kBroadcastSender;
    if (IsConnected()) {
        // Every step keeps the link alive, a sink's own wait too: a query waits up to 30 s, and a
        // controller that hears nothing for 10 s may take the link for dead.
        if (m_bKeepAlive && m_socket.CheckAlive()) {
            m_socket.Disconnect();
            return 0;
        }
    } else {
        if (m_bNotifyPending && general) {
            m_bNotifyPending = 0;
            NotifyConnection(0);
        }
        if (!general) return 0;
        int reconnected = Reconnect(status);
        if (reconnected < 0) return 1;
        if (reconnected == 0) return 0;
    }
    if (m_bNotifyPending && general) {
        m_bNotifyPending = 0;
        NotifyConnection(IsConnected());
    }
    int received = m_socket.Receive(timeoutMs);
    if (received != 3) return received;
    const QMT_HEADER* header = m_socket.NextMessage();
    if (!header) return 1;
    int count = static_cast<int>(sizeof(QMT_HEADER)) + header->nDataSize;
    int disconnects = m_socket.DisconnectCount();
    if (sinkId == kBroadcastSender || sinkId == header->nSenderID) {
        CQMMSG record(header);
        Dispatch(&record);
    } else {
        QueueRecord(header);
    }
    // A handler that closed the link took the receive buffer, and this record, with it.
    if (m_socket.DisconnectCount() == disconnects) m_socket.Consume(header, count);
    return 2;
}

void CQMServer::ReportChannel::SendReport(std::int16_t messageId, const CQMString& text) {
    if (!m_server.IsConnected()) return;
    CQMMSG report(0, messageId);
    report.PutString(text);
    m_server.Send(&report);
}

void CQMServer::ReportChannel::Pump(std::uint32_t ms) { m_server.Pump(static_cast<int>(ms)); }
