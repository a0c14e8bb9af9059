#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CAudioSystem;

// The controller's stream listener: a player told to fetch "http://<controller>:<port>" connects
// here. The listener reads the request's header (at most kMaxHeader bytes within kHeaderMs of the
// process clock), hands the connection to the player whose device sits at the peer's address
// (IsDeviceIP) after answering with the audio type and the title interval, and closes any other.
// It listens on the controller's address and the port of the core setting "StreamPort" (section
// "Audio", kDefaultPort when none is set). The players that fetch their stream join it at their
// construction and leave in their destructor; the first makes it and starts its thread, which
// keeps its own pace and serves only while the core's system runs; the last ends it.
class CStreamListener : public CGeneralCommThread, public CTraceProducer {
public:
    static constexpr int kDefaultPort = 8765;
    static constexpr int kMaxHeader = 4096;
    static constexpr std::uint32_t kHeaderMs = 5000;
    // The players put a title block after every so many bytes of the stream.
    static constexpr int kMetaInterval = 32768;
    // The answer to the player's request, before the stream.
    static std::string Answer();

    static void Join(CAudioSystem* player);
    static void Leave(CAudioSystem* player);
    // The port the setting names, which the players put in their stream URL.
    static int Port();

    CStreamListener();
    ~CStreamListener() override;
    // One pass of the thread; 1 when it did work.
    int Poll();

protected:
    int ThreadProcedure() override;

private:
    struct CPending {
        platform::SocketHandle socket;
        platform::SocketAddress peer;
        std::string header;
        CQMTimer age;
    };
    void Open();
    void Close();
    bool Accept();
    // False when the connection is done with (handed on or closed).
    bool Serve(CPending& pending);
    void HandOver(CPending& pending);

    std::mutex m_playersLock;
    std::vector<CAudioSystem*> m_players;
    platform::SocketHandle m_listen = platform::kNoSocket;
    std::vector<CPending> m_pending;
};
