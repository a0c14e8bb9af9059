#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/qmsocket.h"
#include "platform/socket.h"
#include "tests/support/fakecontroller.h"

namespace qmbench {

// A plain socket greeted on the fake controller: the reference that benchmarks set beside the
// connection's pump, taking the same bytes from the same sender without framing or dispatch.
class RawLink {
public:
    explicit RawLink(qmtest::FakeController& controller) : m_socket(platform::OpenStreamSocket()) {
        m_bOpen = platform::ConnectSocket(m_socket, controller.Address()) &&
                  platform::SendOnSocket(m_socket, CQMSocket::kGreeting, CQMSocket::kGreetingLength) == CQMSocket::kGreetingLength &&
                  controller.WaitForLink();
    }
    ~RawLink() { platform::CloseSocketHandle(m_socket); }
    RawLink(const RawLink&) = delete;
    RawLink& operator=(const RawLink&) = delete;

    bool IsOpen() const { return m_bOpen; }
    // Reads until count bytes have come; false when the link was lost.
    bool Read(std::size_t count) {
        for (std::size_t got = 0; got < count;) {
            if (platform::WaitForSocket(m_socket, platform::SocketReady::Readable, 100000) != 1) continue;
            const int n = platform::ReceiveOnSocket(m_socket, m_buffer.data(), static_cast<int>(m_buffer.size()));
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    platform::SocketHandle m_socket;
    bool m_bOpen = false;
    std::vector<std::uint8_t> m_buffer = std::vector<std::uint8_t>(1 << 16);
};

}  // namespace qmbench
