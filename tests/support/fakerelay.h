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

// The makers' relay server on loopback TCP: reads a client's 38-byte request, answers it and then
// forwards the link to the controller it was given, both ways, until either end closes. One link
// at a time, on its own thread.
class FakeRelay {
public:
    static constexpr int kWaitMs = 5000;
    static constexpr std::size_t kRequestSize = 38;
    enum class Mode { kForward, kRefuse, kSilent };

    explicit FakeRelay(platform::SocketAddress controller);
    ~FakeRelay();
    FakeRelay(const FakeRelay&) = delete;
    FakeRelay& operator=(const FakeRelay&) = delete;

    std::uint16_t Port() const { return platform::HostPort(m_address); }
    // What the relay sends once the request is in (by default a 32-byte challenge), before forwarding.
    void SetAnswer(std::vector<std::uint8_t> answer);
    // kRefuse closes the link after the request; kSilent keeps it open and sends nothing.
    void SetMode(Mode mode);
    // The next request not returned before.
    bool WaitForRequest(std::vector<std::uint8_t>* request, int ms = kWaitMs);

private:
    void Poll();
    void TakeRequest();
    void OpenController();
    void Forward();
    void CloseLinks();

    std::mutex m_mutex;  // guards the settings the test changes
    platform::SocketAddress m_address;
    platform::SocketAddress m_controller;
    platform::SocketHandle m_hListener = platform::kNoSocket;
    // The relay thread's.
    platform::SocketHandle m_hClient = platform::kNoSocket;
    platform::SocketHandle m_hController = platform::kNoSocket;
    std::vector<std::uint8_t> m_input;
    bool m_bRequested = false;
    // Shared with the test.
    std::vector<std::uint8_t> m_answer;
    Mode m_mode = Mode::kForward;
    RequestLog<std::vector<std::uint8_t>> m_requests;
    std::unique_ptr<PollingThread> m_pThread;
};

// The relay's 32-byte answer: the challenge text, zero-filled.
std::vector<std::uint8_t> RelayChallenge(const std::string& challenge);

}  // namespace qmtest
