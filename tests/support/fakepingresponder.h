#pragma once
#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <memory>
#include <vector>

#include "platform/socket.h"
#include "tests/support/pollingthread.h"

namespace qmtest {

// A controller's answer to the discovery ping, on loopback UDP and its own thread. Every ping
// request (the 8 bytes {int32 1, int32 0}) is answered with the configured datagrams, in order,
// sent to the address and port the request came from.
class FakePingResponder {
public:
    static constexpr int kWaitMs = 5000;

    FakePingResponder();
    ~FakePingResponder();
    FakePingResponder(const FakePingResponder&) = delete;
    FakePingResponder& operator=(const FakePingResponder&) = delete;

    // Where the client's ping must go: a loopback address and free port in place of the broadcast.
    platform::SocketAddress Address() const { return m_address; }

    // The 40-byte answer: int32 2, the IPv4 address it names, the TCP port (little-endian), the
    // kind of controller, a spare byte and the system name (at most 27 characters, zero-filled).
    static std::vector<std::uint8_t> Reply(const std::string& systemName, std::uint16_t tcpPort, std::uint8_t kind = 1,
                                           std::array<std::uint8_t, 4> address = {127, 0, 0, 1});
    void SetAnswers(std::vector<std::vector<std::uint8_t>> datagrams);

    // Waits until this many requests in all have been answered.
    bool WaitForPings(int count, int ms = kWaitMs);
    int Pings() const;
    std::vector<std::string> Failures() const;

private:
    void Poll();
    void Answer(const std::uint8_t* request, int length, const platform::SocketAddress& from);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    platform::SocketAddress m_address;
    platform::SocketHandle m_hSocket = platform::kNoSocket;
    std::vector<std::vector<std::uint8_t>> m_answers;
    std::vector<std::string> m_failures;
    int m_nPings = 0;
    std::unique_ptr<PollingThread> m_pThread;
};

}  // namespace qmtest
