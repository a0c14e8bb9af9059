#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "platform/socket.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/runtime/traceproducer.h"

#include "drivers/logitechdrv/squeezebox.h"

class CJSONClient;

// The music server the SlimProto players look for, emulated inside the plug-in and shared by
// all of them: it answers their discovery datagrams, takes their control connections, reads each
// one's hello and hands the connection to the player component that accepts it. Its thread
// "SlimServer" serves only while the core's system runs; it keeps its own pace (real-time waits
// on its sockets, time-outs by the process clock) even while the core steps.
class CSqueezeBoxServer : public CGeneralCommThread, public CTraceProducer {
public:
    static constexpr int kDefaultPort = 3483;
    static constexpr int kDefaultJSONPort = 9050;
    static constexpr int kMaxHello = 512;

    // Each player joins at its construction and leaves in its destructor: the first makes the
    // server and starts its thread, the last stops and deletes it. Join gives the number of
    // players that existed before this one.
    static CSqueezeBoxServer* Join(CSqueezeBox* player, int* playersBefore);
    static void Leave(CSqueezeBox* player);

    CSqueezeBoxServer();
    ~CSqueezeBoxServer() override;

    // The 18-byte reply to a player's discovery: "D", the system name cut to 16 bytes, zeros.
    void SendDiscoveryReply(const platform::SocketAddress& to);
    static std::string DiscoveryReply();
    std::string JSONDiscoveryReply() const;
    const std::string& UUID() const { return m_uuid; }
    // One pass of the thread; 1 when it did work.
    int Poll();
    bool IsServing() const { return m_bRunning.load(); }
    // What the test and the fuzz target look at: the ports it listens on (0: closed).
    int ControlPort() const;
    // Reads a new connection's hello within 1000 ms; its body (after the opcode and length), or
    // false with the connection left to the caller to close.
    bool ReadHello(platform::SocketHandle socket, std::vector<std::uint8_t>* body);

    // The JSON connection whose client id is the text; null when none.
    CJSONClient* FindJSONClient(const CQMString& clientId) const;
    // The block of lines around a JSON text sent to or received from a client's socket.
    void TraceJSONBlock(bool send, platform::SocketHandle socket, const std::string& json);
    // The players a touch interface lists (never the 5008), in system order.
    std::vector<CSqueezeBox::JSONView> PlayerViews() const;
    // The player a request's player id ("00:04:20:12:34:56") names, from the requester's address:
    // its MAC's, else the first without one yet that may adopt it.
    std::optional<CSqueezeBox::JSONView> PlayerView(const std::string& playerId, const platform::SocketAddress& from);
    void SetPlayerSequence(const std::string& playerId, const platform::SocketAddress& from, int sequence);
    int NJSONClients() const;
    // A new JSON connection, served from the next poll on; one poll of every client, the finished
    // ones removed (1 when one did work). The server's thread, or the fuzz target, calls them.
    void TakeJSONClient(platform::SocketHandle socket, const platform::SocketAddress& peer);
    bool PollJSONClients();

protected:
    int ThreadProcedure() override;

private:
    void RegisterPlayer(CSqueezeBox* player);
    void UnregisterPlayer(CSqueezeBox* player);
    void SetRunState(bool running);
    void OpenSockets();
    void CloseSockets();
    bool ServeDiscovery();
    bool ServeJSON();
    bool ServeControl();
    CSqueezeBox* FindPlayer(const std::string& playerId, const platform::SocketAddress& from);
    void OfferHello(platform::SocketHandle socket, const platform::SocketAddress& peer, const std::vector<std::uint8_t>& body);
    // The port setting of the first player, else the default.
    int PortSetting(const char* name, int fallback);

    std::atomic<bool> m_bRunning{false};
    std::string m_uuid;
    mutable std::mutex m_playersLock;
    std::vector<CSqueezeBox*> m_players;
    mutable std::mutex m_socketLock;
    platform::SocketHandle m_discovery = platform::kNoSocket;
    platform::SocketHandle m_control = platform::kNoSocket;
    platform::SocketHandle m_json = platform::kNoSocket;
    int m_nControlPort = 0;
    // Used by the server's thread only (the count for the tests under the lock).
    std::vector<std::unique_ptr<CJSONClient>> m_jsonClients;
    mutable std::mutex m_jsonLock;
};
