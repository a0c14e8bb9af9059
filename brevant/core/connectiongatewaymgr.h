#pragma once
#include <cstdint>
#include <memory>

#include "common/qmmsg.h"
#include "common/qmstring.h"
#include "platform/socket.h"

class CConnectStatus;
class CSocketQM;

// Connects the panel to a controller that the discovery service has located: directly or
// through the relay server, then greets, logs in with the answer to the controller's challenge
// and reads the controller's version. On success the caller takes the open socket over for the
// controller connection and deletes the manager without closing it. One instance at a time.
class CConnectionGatewayMgr {
public:
    static constexpr int kTimeoutMs = 60000;
    static constexpr std::uint32_t kRelayAnswerMs = 30000;

    static int Connect(const CQMString& systemName, const CQMString& password, const CQMString& address,
                       std::uint16_t port, int relayFirst, int clientType, const CQMString& identity2,
                       const CQMString& identity3, CConnectStatus* status);
    static void DeleteInstance(int close);
    static CQMString LastError();
    // The link of the instance, for the controller connection to take over; kNoSocket without one.
    static platform::SocketHandle SocketHandle();
    static CQMString VersionText();
    static int VersionNumber();

private:
    CConnectionGatewayMgr(const CQMString& systemName, const CQMString& address, std::uint16_t port, int relayFirst,
                          CConnectStatus* status);
    ~CConnectionGatewayMgr();
    CConnectionGatewayMgr(const CConnectionGatewayMgr&) = delete;
    CConnectionGatewayMgr& operator=(const CConnectionGatewayMgr&) = delete;

    int ConnectDirect(const CQMString& address, std::uint16_t port, CConnectStatus* status);
    int ConnectRelay(const CQMString& systemName, std::uint16_t port, CConnectStatus* status);
    int GetChallenge(CQMString& challenge);
    int Login(const CQMString& systemName, const CQMString& password, const CQMString& identity2,
              const CQMString& identity3, int clientType);
    int GetVersion();

    void UseSocket(std::unique_ptr<CSocketQM> socket);
    int WaitForRelayAnswer();
    int Send(CQMMSG& record);
    int AskForText(std::int16_t request, std::int16_t reply, CQMString& text, const char* missing,
                   int* number = nullptr);
    // The first record with one of the two ids (others are dropped); null once the link closed.
    const QMT_HEADER* WaitFor(std::int16_t messageId, std::int16_t otherId);

    int m_bConnected = 0;
    CQMString m_strError;
    std::unique_ptr<CSocketQM> m_pSocket;
    int m_bCloseOnDelete = 0;
    CQMString m_strVersion;
    int m_nVersion = -1;
};
