#include "brevant/core/connectiongatewaymgr.h"

#include "brevant/core/connectreport.h"
#include "brevant/core/recordexchange.h"
#include "brevant/core/socket/socketqm.h"
#include "common/loginrecord.h"
#include "common/networkutilities.h"
#include "common/qmserver.h"
#include "common/qmsocket.h"
#include "common/relayrequest.h"
#include "common/rijndael.h"
#include "common/servicehost.h"
#include "common/tickdifference.h"

namespace {
CConnectionGatewayMgr* g_pGatewayMgr = nullptr;

constexpr std::int16_t kMsgChallengeReply = 15;
constexpr std::int16_t kMsgVersion = 8120;
constexpr std::int16_t kMsgVersionReply = 8121;
constexpr int kLoginCapacity = 256;

CQMString EightBit(CQMString text) {
    text.ConvertTochar();
    return text;
}

const char* Chars(CQMString& text) {
    text.ConvertTochar();
    return static_cast<const char*>(text);
}
}  // namespace

int CConnectionGatewayMgr::Connect(const CQMString& systemName, const CQMString& password, const CQMString& address,
                                   std::uint16_t port, int relayFirst, int clientType, const CQMString& identity2,
                                   const CQMString& identity3, CConnectStatus* status) {
    if (g_pGatewayMgr) {
        g_pGatewayMgr->m_strError = "Previous instance of CConnectionGatewayMgr is not disposed";
        return 0;
    }
    g_pGatewayMgr = new CConnectionGatewayMgr(systemName, address, port, relayFirst, status);
    CConnectionGatewayMgr& manager = *g_pGatewayMgr;
    if (!manager.m_bConnected) {
        ReportError(status, LastError());
        return 0;
    }
    ReportStatus(status, CQMString("Connected to System, logging in..."));
    if (!manager.Login(systemName, password, identity2, identity3, clientType)) {
        ReportError(status, LastError());
        return 0;
    }
    ReportStatus(status, CQMString("Connection to System OK."));
    ReportStatus(status, CQMString("Getting Version Information..."));
    if (!manager.GetVersion()) {
        ReportError(status, LastError());
        return 0;
    }
    CQMString text(CQMSTRING_CHAR);
    text.Format("Remote System Version is: %s.", Chars(manager.m_strVersion));
    ReportStatus(status, text);
    return 1;
}

void CConnectionGatewayMgr::DeleteInstance(int close) {
    if (!g_pGatewayMgr) return;
    g_pGatewayMgr->m_bCloseOnDelete = close;
    delete g_pGatewayMgr;
    g_pGatewayMgr = nullptr;
}

CQMString CConnectionGatewayMgr::LastError() {
    return g_pGatewayMgr ? g_pGatewayMgr->m_strError : CQMString("No Instance created");
}

platform::SocketHandle CConnectionGatewayMgr::SocketHandle() {
    return g_pGatewayMgr && g_pGatewayMgr->m_pSocket ? g_pGatewayMgr->m_pSocket->Handle() : platform::kNoSocket;
}

CQMString CConnectionGatewayMgr::VersionText() { return g_pGatewayMgr ? g_pGatewayMgr->m_strVersion : CQMString(); }

int CConnectionGatewayMgr::VersionNumber() { return g_pGatewayMgr ? g_pGatewayMgr->m_nVersion : -1; }

CConnectionGatewayMgr::CConnectionGatewayMgr(const CQMString& systemName, const CQMString& address,
                                             std::uint16_t port, int relayFirst, CConnectStatus* status) {
    int linked = 0;
    if (relayFirst) {
        linked = ConnectRelay(systemName, port, status);
        if (!linked) {
            ReportStatus(status, CQMString("Relay connection failed."));
            linked = ConnectDirect(address, port, status);
        }
    } else {
        linked = ConnectDirect(address, port, status);
        if (!linked) {
            ReportStatus(status, CQMString("Direct connection failed."));
            linked = ConnectRelay(systemName, port, status);
        }
    }
    if (!linked) {
        m_strError = JoinedError("Cannot connect", m_pSocket ? m_pSocket->ErrorText() : CQMString());
        return;
    }
    m_pSocket->Send(CQMSocket::kGreetingLength, CQMSocket::kGreeting, 1);
    m_bConnected = 1;
}

// The wrapper never closes its socket by itself: the handle may belong to someone else by now.
CConnectionGatewayMgr::~CConnectionGatewayMgr() {
    if (m_bCloseOnDelete && m_pSocket) m_pSocket->Close("Destructor");
}

void CConnectionGatewayMgr::UseSocket(std::unique_ptr<CSocketQM> socket) {
    if (m_pSocket) m_pSocket->Close("Next attempt");
    m_pSocket = std::move(socket);
}

int CConnectionGatewayMgr::ConnectDirect(const CQMString& address, std::uint16_t port, CConnectStatus* status) {
    CQMString text(address);
    CQMString line(CQMSTRING_CHAR);
    line.Format("Connecting to System at %s:%d...", Chars(text), port);
    ReportStatus(status, line);
    UseSocket(std::make_unique<CSocketQM>(Chars(text), port, kTimeoutMs));
    if (!m_pSocket->IsOk()) {
        m_strError = JoinedError("Cannot connect", m_pSocket->ErrorText());
        return 0;
    }
    return 1;
}

int CConnectionGatewayMgr::ConnectRelay(const CQMString& systemName, std::uint16_t port, CConnectStatus* status) {
    platform::SocketAddress relay;
    if (!ResolveServiceHost(relay)) {
        m_strError = LastSocketErrorText();
        return 0;
    }
    std::uint8_t bytes[4];
    std::uint16_t unused = 0;
    SplitAddress(relay, bytes[0], bytes[1], bytes[2], bytes[3], unused);
    std::uint16_t relayPort = RelayServerPort();
    CQMString line(CQMSTRING_CHAR);
    line.Format("Connecting to Relay Server at %d.%d.%d.%d:%d...", bytes[0], bytes[1], bytes[2], bytes[3], relayPort);
    ReportStatus(status, line);
    UseSocket(std::make_unique<CSocketQM>(bytes, relayPort, kTimeoutMs));
    if (!m_pSocket->IsConnected()) {
        m_strError = JoinedError("Cannot connect", m_pSocket->ErrorText());
        return 0;
    }
    ReportStatus(status, CQMString("Connected to Relay Server."));
    ReportStatus(status, CQMString("Requesting Gateway connection..."));
    QMT_RELAY_REQUEST request = MakeRelayRequest(systemName, port);
    if (!m_pSocket->Send(sizeof request, &request, 1)) {
        m_strError = JoinedError("Communication to Relay Server failed", m_pSocket->ErrorText());
        return 0;
    }
    if (!WaitForRelayAnswer()) {
        m_strError = "Relay Server rejected the request";
        return 0;
    }
    return 1;
}

// Any byte from the relay is its consent: from then on the link leads to the controller.
int CConnectionGatewayMgr::WaitForRelayAnswer() {
    std::uint32_t sent = platform::TickCount();
    while (TicksSince(sent) < kRelayAnswerMs)
        if (m_pSocket->Receive(0) == 1) return 1;
    return 0;
}

int CConnectionGatewayMgr::Send(CQMMSG& record) {
    if (SendRecord(*m_pSocket, record)) return 1;
    m_strError = JoinedError("Send failed", m_pSocket->ErrorText());
    return 0;
}

const QMT_HEADER* CConnectionGatewayMgr::WaitFor(std::int16_t messageId, std::int16_t otherId) {
    while (const QMT_HEADER* header = AwaitRecord(*m_pSocket))
        if (header->nMessageID == messageId || header->nMessageID == otherId) return header;
    m_strError = "Communication to Gateway failed";
    return nullptr;
}

int CConnectionGatewayMgr::GetChallenge(CQMString& challenge) {
    return AskForText(CQMServer::kMsgChallenge, kMsgChallengeReply, challenge, "Can't get Challenge String");
}

// Asks with an empty record; the reply's string goes to text, a number behind it to number.
int CConnectionGatewayMgr::AskForText(std::int16_t request, std::int16_t reply, CQMString& text, const char* missing,
                                      int* number) {
    CQMMSG question(0, request);
    if (!Send(question)) return 0;
    const QMT_HEADER* header = WaitFor(reply, reply);
    if (!header) return 0;
    CQMMSG answer(header);
    if (!answer.GetString(text)) {
        m_strError = missing;
        return 0;
    }
    std::int32_t value = 0;
    if (number && answer.GetInt(&value)) *number = value;
    return 1;
}

int CConnectionGatewayMgr::Login(const CQMString& systemName, const CQMString& password, const CQMString& identity2,
                                 const CQMString& identity3, int clientType) {
    if (!m_pSocket || !m_pSocket->IsConnected()) {
        m_strError = JoinedError("Not connected", m_pSocket ? m_pSocket->ErrorText() : CQMString());
        return 0;
    }
    CQMString challenge;
    if (!GetChallenge(challenge)) return 0;
    std::uint8_t response[16] = {};
    MakeLoginResponse(challenge, password, response);
    CQMMSG login(0, CQMSocket::kMsgLogin, kLoginCapacity);
    PutLoginHead(login, clientType, EightBit(systemName), response, kPanelPlatformCode);
    login.PutString(identity2);
    login.PutString(identity3);
    if (!Send(login)) return 0;
    const QMT_HEADER* header = WaitFor(CQMServer::kMsgLoginRefused, CQMServer::kMsgLoginAccepted);
    if (!header) return 0;
    if (header->nMessageID == CQMServer::kMsgLoginRefused) {
        m_strError = "Login rejected by Gateway";
        return 0;
    }
    return 1;
}

int CConnectionGatewayMgr::GetVersion() {
    return AskForText(kMsgVersion, kMsgVersionReply, m_strVersion, "Can't get Version Info", &m_nVersion);
}
