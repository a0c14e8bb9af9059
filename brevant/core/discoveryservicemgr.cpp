#include "brevant/core/discoveryservicemgr.h"

#include "brevant/core/connectreport.h"
#include "brevant/core/recordexchange.h"
#include "brevant/core/socket/socketqm.h"
#include "common/addresstext.h"
#include "common/qmmsg.h"

namespace {
CDiscoveryServiceMgr* g_pDiscoveryMgr = nullptr;

const char* Chars(CQMString& text) {
    text.ConvertTochar();
    return static_cast<const char*>(text);
}
}  // namespace

int CDiscoveryServiceMgr::Connect(const std::uint8_t address[4], std::uint16_t port, CConnectStatus* status) {
    if (!g_pDiscoveryMgr) {
        ReportStatus(status, CQMString("Connecting to Discovery Service..."));
        g_pDiscoveryMgr = new CDiscoveryServiceMgr(address, port);
    }
    // An instance whose connect failed stays until it is deleted, and it is no link.
    if (!g_pDiscoveryMgr->m_bConnected) {
        ReportError(status, LastError());
        return 0;
    }
    ReportStatus(status, CQMString("Connected."));
    return 1;
}

int CDiscoveryServiceMgr::RequestRemoteConnection(const CQMString& text1, const CQMString& text2,
                                                  const std::uint8_t address[4], std::uint16_t port,
                                                  CConnectStatus* status) {
    if (!Connect(address, port, status)) return 0;
    ReportStatus(status, CQMString("Sending GATEWAY remote connection request..."));
    CDiscoveryServiceMgr& manager = *g_pDiscoveryMgr;
    if (!manager.SendRequest(text1, text2)) {
        ReportError(status, LastError());
        return 0;
    }
    ReportStatus(status, CQMString("Remote connection authorized."));
    CQMString found(CQMSTRING_CHAR);
    found.Format("Found system at %s:%d.", Chars(manager.m_strAddress), manager.m_nPort);
    ReportStatus(status, found);
    if (!manager.m_bPublicPortOpen) ReportStatus(status, CQMString("Public port closed."));
    if (manager.m_bRelayMode) ReportStatus(status, CQMString("Relay mode is ON."));
    return 1;
}

CQMString CDiscoveryServiceMgr::LastError() {
    return g_pDiscoveryMgr ? g_pDiscoveryMgr->m_strError : CQMString("No Instance created");
}

void CDiscoveryServiceMgr::DeleteInstance() {
    delete g_pDiscoveryMgr;
    g_pDiscoveryMgr = nullptr;
}

CDiscoveryServiceMgr* CDiscoveryServiceMgr::Instance() { return g_pDiscoveryMgr; }

CDiscoveryServiceMgr::CDiscoveryServiceMgr(const std::uint8_t address[4], std::uint16_t port)
    : m_pSocket(std::make_unique<CSocketQM>(address, port, kTimeoutMs)) {
    if (!m_pSocket->IsOk())
        m_strError = JoinedError("Cannot connect to Discovery Service", m_pSocket->ErrorText());
    else
        m_bConnected = 1;
}

CDiscoveryServiceMgr::~CDiscoveryServiceMgr() { m_pSocket->Close("Destructor"); }

int CDiscoveryServiceMgr::SendRequest(const CQMString& text1, const CQMString& text2) {
    if (!m_pSocket->IsConnected()) {
        m_strError = JoinedError("Not connected to Discovery Service", m_pSocket->ErrorText());
        return 0;
    }
    CQMMSG request(0, kMsgRequest);
    request.PutString(text1);
    request.PutString(text2);
    if (!SendRecord(*m_pSocket, request)) {
        m_strError = JoinedError("Send failed", m_pSocket->ErrorText());
        return 0;
    }
    const QMT_HEADER* header = AwaitRecord(*m_pSocket);
    if (!header) {
        m_strError = "Communication to Discovery Service failed";
        return 0;
    }
    CQMMSG answer(header);
    if (answer.MessageID() == kMsgAnswer) return TakeAnswer(answer);
    if (answer.MessageID() == kMsgError && answer.GetString(m_strError)) return 0;
    CQMString unrecognized(CQMSTRING_CHAR);
    unrecognized.Format("%s (%d)", "Unrecognized response", answer.MessageID());
    m_strError = unrecognized;
    return 0;
}

// Every item must be there, the address dotted and the port one a link can use.
int CDiscoveryServiceMgr::TakeAnswer(CQMMSG& answer) {
    std::uint8_t found = 0;
    bool complete = answer.GetBYTE(&found) != 0;
    if (complete && !found) {
        m_strError = "Gateway not found";
        return 0;
    }
    std::uint8_t unused = 0;
    CQMString address;
    std::int16_t port = 0;
    std::uint8_t publicPortOpen = 0;
    std::uint8_t relayMode = 0;
    std::uint8_t bytes[4];
    complete = complete && answer.GetBYTE(&unused) && answer.GetString(address) &&
                    answer.GetShort(&port) && answer.GetBYTE(&publicPortOpen) && answer.GetBYTE(&relayMode);
    CQMString text(address);
    if (!complete || port == 0 || !ParseDottedQuad(Chars(text), bytes)) {
        m_strError = "Bad response from Discovery Service";
        return 0;
    }
    m_strAddress = text;
    m_nPort = static_cast<std::uint16_t>(port);
    m_bPublicPortOpen = publicPortOpen != 0;
    m_bRelayMode = relayMode != 0;
    return 1;
}
