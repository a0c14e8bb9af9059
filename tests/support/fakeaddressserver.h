#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "tests/support/pollingthread.h"
#include "tests/support/requestlog.h"

namespace qmtest {

// The makers' address server on loopback TCP: reads an HTTP request (its header and the body
// its Content-Length announces), sends the reply it was given in one piece and closes the link.
// One link at a time, on its own thread.
class FakeAddressServer {
public:
    static constexpr int kWaitMs = 5000;

    FakeAddressServer();
    ~FakeAddressServer();
    FakeAddressServer(const FakeAddressServer&) = delete;
    FakeAddressServer& operator=(const FakeAddressServer&) = delete;

    std::uint16_t Port() const { return platform::HostPort(m_address); }
    // The reply from the next request on, also after GoSilent.
    void SetReply(std::string reply);
    // Keeps each link open and never answers, until the next SetReply.
    void GoSilent();
    // The next whole request not returned before, as it arrived.
    bool WaitForRequest(std::string* request, int ms = kWaitMs);

private:
    void Poll();
    bool RequestComplete() const;
    void CloseLink();

    std::mutex m_mutex;  // guards the settings the test changes
    platform::SocketAddress m_address;
    platform::SocketHandle m_hListener = platform::kNoSocket;
    platform::SocketHandle m_hLink = platform::kNoSocket;  // the server thread's
    std::vector<std::uint8_t> m_input;                      // the server thread's
    bool m_bAnswered = false;                               // the server thread's
    std::string m_reply;
    bool m_bSilent = false;
    RequestLog<std::string> m_requests;
    std::unique_ptr<PollingThread> m_pThread;
};

// A reply of "200 OK" with the data line as its body.
std::string AddressReply(const std::string& dataLine);

}  // namespace qmtest
