// Simulated device: a ReQuest Fusion, Nitro or Tera server's control port on a loopback address
// of its own (127.0.0.x). It takes the controller's command bytes, which carry no zone bytes ("_"
// and a code, "3" and two letters, "0" and a code, "I" and a volume, "M", a length and a file
// path), logs each, keeps its transport, times, volume and the file it plays, and reports its
// state after each command in the server's frames for the zone byte 0xFF. Its roll-call answer
// (see RollCallResponder) names it with "ARQName" and "CtrlPort".
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "tests/support/pollingthread.h"

namespace qmtest {

class FusionServer {
public:
    static constexpr int kStopped = 1;
    static constexpr int kPlaying = 2;
    static constexpr int kPaused = 3;

    explicit FusionServer(std::uint8_t lastByte);
    ~FusionServer();
    FusionServer(const FusionServer&) = delete;
    FusionServer& operator=(const FusionServer&) = delete;

    bool Listening() const { return m_thread != nullptr; }
    std::string Address() const { return m_address; }
    int Port() const { return m_nPort; }
    // The roll-call answer of a server of that name.
    std::string RollCallReply(const std::string& name) const;
    // Whether a controller is connected now.
    bool Connected();

    // Every record taken, in order; the file the last "M" named.
    std::vector<std::string> Log();
    std::string File();
    int Transport();
    int Volume();
    void SetTimes(int elapsed, int length);
    // The transport as at the server's own keys (kStopped, kPlaying, kPaused).
    void SetTransport(int transport);
    // Bytes sent to the controller as they are (frames of the test's making).
    bool Send(const std::string& bytes);
    // The server's state as its frames report it: transport, length, elapsed and volume.
    std::string Report();
    // Commands are answered with the state (off: silent).
    std::atomic<bool> reportAfterCommand{true};

private:
    void Step();
    void Take(const std::string& bytes);
    std::string ReportLocked() const;

    std::string m_address;
    int m_nPort = 0;
    platform::SocketHandle m_listener = platform::kNoSocket;
    platform::SocketHandle m_peer = platform::kNoSocket;
    std::mutex m_mutex;
    std::string m_pending;
    std::vector<std::string> m_log;
    std::string m_file;
    int m_nTransport = kStopped;
    int m_nElapsed = 0;
    int m_nLength = 0;
    int m_nVolume = 0;
    std::unique_ptr<PollingThread> m_thread;
};

}  // namespace qmtest
