#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "platform/socket.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/runtime/traceproducer.h"

class CSqueezeBox;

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
};
