#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/socket.h"
#include "tests/support/pollingthread.h"
#include "tests/support/requestlog.h"

namespace qmtest {

// The bytes of the whole HTTP request at the start of input (its header block, the body its
// Content-Length names and a NUL the sender put after it), or 0 while it is not all there.
std::size_t HttpRequestLength(const std::string& input);
// A form or query value decoded: "+" a space, "%XX" its byte.
std::string FormDecoded(const std::string& text);

// A device's web server on a chosen loopback address (127.0.0.x, port 0 for a free one), for
// several links at once on its own thread. Replies are scripted by request line, exact or by
// prefix, as raw bytes; links stay open after a reply unless it says otherwise, as keep-alive
// asks. Every request is recorded byte for byte.
class FakeHttpServer {
public:
    struct Reply {
        std::string bytes;
        // Only so many bytes go out, and the link closes (-1: the whole reply).
        int cutAfter = -1;
        // On the process clock, before the reply goes out.
        std::uint32_t delayMs = 0;
        // Never answers; the link stays open.
        bool silent = false;
        // Closes the link after the reply, or at once without one.
        bool close = false;
        bool closeWithoutReply = false;
        // A multipart answer: after the bytes, the parts the generator gives, one at a time and
        // only once the link has taken the last (a reader that stops reading holds it back, and
        // other links go on). It may give nothing yet; false ends the answer and the link.
        std::function<bool(std::string* part)> stream;
    };
    // Answers a request itself, before the scripts (nothing: the scripts answer it).
    using Responder = std::function<std::optional<Reply>(const std::string& request)>;

    explicit FakeHttpServer(std::uint8_t lastByte = 1, std::uint16_t port = 0);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    bool Listening() const { return m_hListener != platform::kNoSocket; }
    std::uint16_t Port() const { return platform::HostPort(m_address); }
    // "127.0.0.x", and with ":port".
    std::string Host() const;
    std::string Address() const { return Host() + ":" + std::to_string(Port()); }
    // The reply to a request whose line (without CR LF) is the text, or starts with it; the
    // newest matching script wins. A request no script matches gets "404 Not Found".
    void On(const std::string& requestLine, Reply reply, bool prefix = false);
    void Answer(Responder responder);
    // Links open now (a stream ends when its reader goes).
    int NLinks();
    // The next request not returned before, as it arrived (real time, bounded).
    bool WaitForRequest(std::string* request, int ms = 5000);
    // The request lines so far in the order they came, each with the number of the link that
    // carried it (links are numbered from 1 in the order they were taken).
    std::vector<std::pair<int, std::string>> RequestLinks();

private:
    struct CLink {
        platform::SocketHandle socket;
        int number;
        std::vector<std::uint8_t> input;
        std::string pending;
        std::uint32_t due = 0;
        bool closeAfter = false;
        bool waiting = false;
        std::function<bool(std::string*)> stream;
        std::string streamed;  // of the part the link has not taken yet
    };
    struct CScript {
        std::string line;
        bool prefix;
        Reply reply;
    };
    void Poll();
    // False when the link is done.
    bool Serve(CLink& link);
    // The next bytes of a multipart answer: false when it ended or the link failed.
    bool Stream(CLink& link);
    Reply ReplyTo(const std::string& request);

    std::uint8_t m_nLastByte;
    std::mutex m_mutex;  // guards the scripts and the request lines
    std::vector<CScript> m_scripts;
    std::vector<std::pair<int, std::string>> m_requestLinks;
    int m_nTaken = 0;  // the server thread's
    Responder m_responder;
    std::atomic<int> m_nLinks{0};
    platform::SocketAddress m_address;
    platform::SocketHandle m_hListener = platform::kNoSocket;
    std::vector<CLink> m_links;  // the server thread's
    RequestLog<std::string> m_requests;
    std::unique_ptr<PollingThread> m_pThread;
};

}  // namespace qmtest
