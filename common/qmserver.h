#pragma once
#include <cstdint>
#include <string>

#include "common/messagesink.h"
#include "common/qmassert.h"
#include "common/qmoblist.h"
#include "common/qmsocket.h"
#include "common/qmstring.h"

class CConnectStatus;
class CServiceLink;

// What differs between the two client programs in how they present themselves to the controller.
struct ClientBuild {
    int platformCode;       // sent with every login
    int defaultClientType;  // what a client type of -1 becomes
    // 0: the program only logs in anonymously; a challenge login (and whatever logs in with
    // one) fails at once, without a response being computed.
    int challengeLogin = 1;
};
inline constexpr ClientBuild kTabletMonitorBuild{6, 5};
inline constexpr int kPanelPlatformCode = 12;

// The program's one connection to the controller: connects, logs in with a challenge and
// response, hands out sink ids and runs the receive pump that delivers each record to the sink
// whose id it carries. It is itself sink 0. Everything runs on the thread that pumps.
class CQMServer : public CMessageSink, public CQMSocketOwner {
public:
    static constexpr std::int16_t kMsgLoginRefused = 13;
    static constexpr std::int16_t kMsgChallenge = 14;
    static constexpr std::int16_t kMsgLoginAccepted = 28;
    static constexpr std::int16_t kLastSinkID = 0x7ffe;
    static constexpr int kLoginTimeoutMs = 10000;
    static constexpr int kPendingLimit = 512;
    static constexpr int kServiceClientType = 4;
    static constexpr char kServiceUserName[] = "Quillmont Service";

    explicit CQMServer(ClientBuild build = kTabletMonitorBuild);
    ~CQMServer() override;

    void SetSystemName(const char* name);
    const char* SystemName() const { return m_szSystemName; }
    CQMSocket* Socket() { return &m_socket; }
    // index 0 to 2: the machine name, "none" and the software version in the programs.
    void SetIdentityText(int index, const CQMString& text);
    // The user name and password given on the command line.
    void SetCommandLineLogin(const CQMString& userName, const CQMString& password);
    const CQMString& CommandLineUser() const { return m_strCommandLineUser; }
    const CQMString& CommandLinePassword() const { return m_strCommandLinePassword; }
    // Set while the panel's remote login page logs in to another system: nothing else asks the
    // controller for anything meanwhile.
    void SetRemoteLogin(int on) { m_bRemoteLogin = on; }
    int IsRemoteLogin() const { return m_bRemoteLogin; }
    void SetLoginMode(int loginMode) { m_bLoginMode = loginMode; }
    void SetKeepAlive(int keepAlive) { m_bKeepAlive = keepAlive; }
    int LoginFailed() const { return m_bLoginFailed; }

    int ConnectLocal(const platform::SocketAddress& address, int clientType);
    // The service login directly at an address (or over an open socket).
    int ServiceConnectAt(const platform::SocketAddress& address, platform::SocketHandle socket, CConnectStatus* status);
    // The remote connect: to the address the address server gives, else through the relay server.
    int ConnectAs(const CQMString& systemName, const CQMString& password, CConnectStatus* status, int clientType);
    // The same as the service, at the address server's first pair or its second.
    int ServiceConnect(const CQMString& systemName, int alternative, CConnectStatus* status);
    int Connect(CQMString& challenge, const CQMString& password, int clientType, const CQMString& userName,
                CConnectStatus* status, platform::SocketHandle socket = platform::kNoSocket);
    int LogIn(const CQMString& challenge, const CQMString& password, int clientType, const CQMString& userName);
    // Finds the named system by the discovery ping and logs in anonymously; the pump finds it
    // again whenever the link is down.
    int ConnectToSystem(CConnectStatus* status);

    // The address server's answer for a system name: the controller's address (or the second
    // pair, when asked) and a challenge text. Through the program's service link.
    int LookupAddress(CConnectStatus* status, const CQMString& systemName, int alternative,
                      platform::SocketAddress& address, CQMString& challenge);
    int QueryAddressServer(platform::SocketHandle socket, const CQMString& systemName, int alternative,
                           CQMString& address, CQMString& port, CQMString& challenge, CConnectStatus* status);
    // A socket that the relay server has put through to the named system, or kNoSocket.
    platform::SocketHandle ConnectRelay(CConnectStatus* status, const CQMString& systemName, CQMString& challenge);
    // Takes the text up to the first separator off the front; without one, the whole text (kept).
    static CQMString ExtractField(char separator, CQMString& text);
    // The program's way to the service host; null puts back the one that reaches nothing.
    void SetServiceLink(CServiceLink* link);

    int IsConnected() const { return m_socket.IsConnected(); }
    int CanSend() { return m_socket.CanWrite(); }
    int Send(CQMMSG* record);

    // Finds the controller by its name when the link is down; the second form always searches.
    int ReconnectByPing(CConnectStatus* status);
    int ResearchByPing(CConnectStatus* status);
    // Closes the link and keeps the pump from opening it again.
    void Disconnect();

    std::int16_t NextSinkID();
    CMessageSink* FindSink(std::int16_t id);
    void AddSink(CMessageSink* sink);
    void RemoveSink(CMessageSink* sink);
    int AnySinkMarked();

    // One pump step: 2 a record was handled, 1 nothing happened, 0 the link is down.
    int ProcessMessages(CConnectStatus* status, std::int16_t sinkId, int timeoutMs);
    int Pump(int timeoutMs) { return ProcessMessages(nullptr, kBroadcastSender, timeoutMs); }
    int PendingCount() { return m_pending.GetCount(); }

    void Dispatch(CQMMSG* record);
    void Broadcast(CQMMSG* record);
    void NotifyConnection(int state);

    // The socket's owner.
    int IsLoginMode() const override { return m_bLoginMode; }
    int DefaultClientType() const override { return m_build.defaultClientType; }
    int PlatformCode() const override { return m_build.platformCode; }
    CQMString IdentityText(int index) const override;
    void SetNotifyPending() override { m_bNotifyPending = 1; }

private:
    // Sends the program's assertion and trace reports on the link while it is up.
    class ReportChannel : public CReportChannel {
    public:
        explicit ReportChannel(CQMServer& server) : m_server(server) {}
        void SendReport(std::int16_t messageId, const CQMString& text) override;
        void Pump(std::uint32_t ms) override;

    private:
        CQMServer& m_server;
    };

    int Reconnect(CConnectStatus* status);
    int ConnectRemote(const CQMString& systemName, int alternative, const CQMString& password, int clientType,
                      const CQMString& userName, CConnectStatus* status);
    int ConnectThroughRelay(const CQMString& systemName, const CQMString& password, int clientType,
                            const CQMString& userName, CConnectStatus* status);
    int AskChallenge(CQMString& challenge, int timeoutMs);
    int TakePending(std::int16_t sinkId);
    void QueueRecord(const QMT_HEADER* header);
    void ClearPending();
    template <typename Call>
    void WalkSinks(Call call);
    void Status(CConnectStatus* status, const CQMString& text) const;
    int ReceiveAddressReply(platform::SocketHandle socket, std::string* reply, CConnectStatus* status);
    int WaitForRelayChallenge(platform::SocketHandle socket, CQMString& challenge, CConnectStatus* status);

    CQMSocket m_socket;
    CServiceLink* m_pServiceLink;
    CQMObList m_sinks;
    CQMObList m_pending;  // owned copies of records for sinks that pump on their own
    std::int16_t m_nNextSinkID = 1;
    ClientBuild m_build;
    int m_bAutoReconnect = 0;
    platform::SocketAddress m_address;  // address 0: none known
    char m_szSystemName[32] = {};
    CQMString m_strPassword;
    int m_nClientType = 0;
    CQMString m_strUserName;
    int m_bKeepAlive = 1;
    int m_bLoginMode = 0;
    CQMString m_strCommandLineUser;
    CQMString m_strCommandLinePassword;
    CQMString m_identity[3];
    int m_bLoginFailed = 0;
    int m_bRemoteLogin = 0;
    int m_bNotifyPending = 0;
    int m_bBroadcasting = 0;
    ReportChannel m_reportChannel{*this};
};

// The program's connection, while one exists.
CQMServer* GetServer();

// The service login's password: a setting, by default the one the controllers are set up with.
CQMString ServicePassword();
