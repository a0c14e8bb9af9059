// The content gateway's host, as the controller reaches it, on loopback TCP: records come in
// framed back to back (header, then data), each is logged, and the records scripted for its
// message id (or a responder's) go back with the request's sender id; a request without an answer
// gets silence.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "platform/socket.h"
#include "tests/support/pollingthread.h"
#include "tests/support/requestlog.h"

namespace qmtest {

class FakeContentGateway {
public:
    explicit FakeContentGateway(std::uint8_t lastByte = 1, std::uint16_t port = 0);
    ~FakeContentGateway();
    FakeContentGateway(const FakeContentGateway&) = delete;
    FakeContentGateway& operator=(const FakeContentGateway&) = delete;

    bool Listening() const { return m_hListener != platform::kNoSocket; }
    // "127.0.0.x:port".
    std::string Address() const;
    std::uint16_t Port() const { return platform::HostPort(m_address); }
    // One more record in answer to each request of that message id, in the order given.
    void On(std::int16_t messageId, const CQMMSG& reply);
    // Answers a request itself, before the scripts (nothing: the scripts answer it); the records
    // go back with the request's sender id.
    using Responder = std::function<std::optional<std::vector<CQMMSG>>(CQMMSG& request)>;
    void Answer(Responder responder);
    // The next request not returned before, as it arrived (real time, bounded).
    bool WaitForRequest(std::unique_ptr<CQMMSG>* request, int ms = 5000);
    int NLinks();

private:
    struct CLink {
        platform::SocketHandle socket;
        std::vector<std::uint8_t> input;
    };
    void Poll();
    // False when the link is done.
    bool Serve(CLink& link);
    std::string AnswerTo(CQMMSG& request);

    std::uint8_t m_nLastByte;
    std::mutex m_mutex;  // guards the scripts and the link count
    std::map<std::int16_t, std::vector<std::string>> m_scripts;
    Responder m_responder;
    int m_nLinks = 0;
    platform::SocketAddress m_address;
    platform::SocketHandle m_hListener = platform::kNoSocket;
    std::vector<CLink> m_links;  // the server thread's
    RequestLog<std::shared_ptr<CQMMSG>> m_requests;
    std::unique_ptr<PollingThread> m_pThread;
};

}  // namespace qmtest
