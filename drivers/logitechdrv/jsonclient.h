#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/qmstring.h"
#include "platform/socket.h"
#include "varkel/runtime/jsonobject.h"
#include "varkel/runtime/qmtimer.h"

class CSqueezeBoxServer;

// A subscription: its request is answered again every interval seconds.
struct CRepeatQuery {
    int interval = 0;
    CJSONObject request;
    CQMTimer timer;
    bool IsDue() const { return static_cast<int>(timer.Elapsed() / 1000) > interval; }
};

// One connection of the touch player's interface on the emulated server's JSON port, polled by
// the server's thread. Its HTTP requests carry JSON arrays of messages (handshake, connect,
// reconnect, subscribe and data requests); after a connect the connection streams, every reply
// going as one chunk, and it carries the answers to the data requests that name its client id.
class CJSONClient {
public:
    static constexpr std::size_t kBufferBytes = 100000;
    static constexpr std::uint32_t kPollMs = 1000;
    static constexpr std::uint32_t kIdleMs = 120000;
    // The client id before a handshake.
    static constexpr int kNoClientId = 32767;

    // Where the first request of the held bytes ends: wait for more, take it, or give up on the
    // connection (no usable Content-Length, or a request larger than the buffer can hold).
    enum class Cut { kIncomplete, kWhole, kBad };
    struct Request {
        std::size_t headerBytes = 0;
        std::size_t bodyBytes = 0;
    };
    static Cut CutRequest(std::string_view held, std::size_t capacity, Request* request);

    CJSONClient(CSqueezeBoxServer& server, platform::SocketHandle socket, const platform::SocketAddress& peer);
    ~CJSONClient();
    CJSONClient(const CJSONClient&) = delete;
    CJSONClient& operator=(const CJSONClient&) = delete;

    // One pass: 0 when no input was waiting, else 1.
    int Poll();
    bool IsFinished() const { return m_socket == platform::kNoSocket; }
    const CQMString& ClientId() const { return m_clientId; }
    const platform::SocketAddress& Peer() const { return m_peer; }
    // A data request whose response channel names this client: answered on the next poll, and
    // again every interval when it subscribes.
    void AddRequest(const CJSONObject& message);

private:
    // The connection.
    bool Receive();
    void TakeRequests();
    void Close(const char* why);
    bool SendBytes(const std::string& bytes);
    void SendResponse(const CJSONObject& response);
    void SendHTTP(const std::string& json);
    void SendStreamHeader();
    void SendChunk(const std::string& json);
    std::string TimeToServe() const;

    // The messages.
    void HandleBody(const char* body, std::size_t length);
    void HandleMessage(const CJSONObject& message, CJSONObject& response);
    void HandleDataRequest(const CJSONObject& message, const CJSONObject* requestId, CJSONObject& response);
    CJSONObject ClientIdMember() const;
    void AddClientId(CJSONObject& reply) const;

    // The answers.
    void Answer(const CJSONObject& message);
    CJSONObject AnswerData(const CJSONObject& requestArray);

    CSqueezeBoxServer& m_server;
    platform::SocketHandle m_socket;
    platform::SocketAddress m_peer;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_nReceived = 0;
    CQMString m_clientId;
    std::vector<CJSONObject> m_pending;
    std::list<CRepeatQuery> m_repeats;
    bool m_bStreaming = false;
    CQMTimer m_poll, m_send, m_receive;
};
