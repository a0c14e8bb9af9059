#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/socket.h"

namespace qmtest {

class PollingThread;

// A Veo Observer's UDP set-up service, from the camera's side, on a loopback port. A search
// (12 bytes, 00 0C 03 00 ...) is answered to its sender with 103 bytes: byte 1 0x67, the camera's
// MAC at 12, its IPv4 address at 23 and its TCP port at 35. An address set-up (162 bytes,
// 00 A2 04 01 ...) for its MAC is taken, its address, mask, port and login kept, and answered
// with 18 bytes; the searches after it are the controller's pings. It answers on a thread of its
// own, as the controller waits for its answers in real time.
class VeoSetupPeer {
public:
    using MAC = std::array<std::uint8_t, 6>;
    // How the camera answers: as it should; searches with a wrong byte 1; nothing at all; a
    // set-up answer of another size; no answer to the pings after a set-up.
    enum class Behaviour { kGood, kBadSearchAnswer, kSilent, kBadSetUpAnswer, kNoPing };
    struct SetUp {
        std::string address, mask;
        int port = 0;
        std::string user, password;
    };

    VeoSetupPeer(int port, const MAC& mac, int tcpPort);
    ~VeoSetupPeer();
    VeoSetupPeer(const VeoSetupPeer&) = delete;
    VeoSetupPeer& operator=(const VeoSetupPeer&) = delete;

    bool Listening() const { return m_socket != platform::kNoSocket; }
    void SetBehaviour(Behaviour behaviour);
    int NSearches();
    std::vector<SetUp> SetUps();

private:
    void Poll();
    void Take(const std::uint8_t* bytes, int n, const platform::SocketAddress& from);

    platform::SocketHandle m_socket = platform::kNoSocket;
    MAC m_mac;
    int m_nTcpPort;
    std::recursive_mutex m_lock;
    Behaviour m_behaviour = Behaviour::kGood;
    int m_nSearches = 0;
    std::vector<SetUp> m_setUps;
    std::unique_ptr<PollingThread> m_thread;
};

}  // namespace qmtest
