#pragma once
#include <cstdint>
#include <memory>

#include "common/qmstring.h"

class CConnectStatus;
class CQMMSG;
class CSocketQM;

// Asks the makers' discovery service where a system's controller is: its public address and
// port, whether that port is open and whether the link must go through the relay server. One
// instance at a time; the caller reads the answer while it lives and then deletes it.
class CDiscoveryServiceMgr {
public:
    static constexpr int kTimeoutMs = 60000;
    static constexpr std::int16_t kMsgRequest = 18003;
    static constexpr std::int16_t kMsgAnswer = 18004;
    static constexpr std::int16_t kMsgError = 18000;

    static int Connect(const std::uint8_t address[4], std::uint16_t port, CConnectStatus* status);
    static int RequestRemoteConnection(const CQMString& text1, const CQMString& text2, const std::uint8_t address[4],
                                       std::uint16_t port, CConnectStatus* status);
    static CQMString LastError();
    static void DeleteInstance();
    // The instance holding the answer, or null.
    static CDiscoveryServiceMgr* Instance();

    int SendRequest(const CQMString& text1, const CQMString& text2);

    const CQMString& Address() const { return m_strAddress; }
    std::uint16_t Port() const { return m_nPort; }
    int PublicPortOpen() const { return m_bPublicPortOpen; }
    int RelayMode() const { return m_bRelayMode; }

private:
    CDiscoveryServiceMgr(const std::uint8_t address[4], std::uint16_t port);
    ~CDiscoveryServiceMgr();
    CDiscoveryServiceMgr(const CDiscoveryServiceMgr&) = delete;
    CDiscoveryServiceMgr& operator=(const CDiscoveryServiceMgr&) = delete;

    int TakeAnswer(CQMMSG& answer);

    int m_bConnected = 0;
    CQMString m_strError;
    std::unique_ptr<CSocketQM> m_pSocket;
    CQMString m_strAddress;
    std::uint16_t m_nPort = 0xFFFF;
    int m_bPublicPortOpen = 0;
    int m_bRelayMode = 0;
};
