// Simulated device: a Barix Extreamer at its own loopback address (127.0.0.x). Its command port
// takes the controller's text datagrams, which it logs (and can answer), and its stream port
// takes the controller's TCP connection and logs the MP3 bytes; it can refuse the connection,
// stall (read nothing) or close it.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "tests/support/pollingthread.h"
#include "tests/support/requestlog.h"

namespace qmtest {

class BarixSimulator {
public:
    BarixSimulator(std::uint8_t lastByte, std::uint16_t commandPort, std::uint16_t streamPort);
    ~BarixSimulator();

    bool IsOpen() const { return m_command != platform::kNoSocket && m_listener != platform::kNoSocket; }
    std::string Host() const;

    // Each datagram as it came, byte for byte (real time, bounded).
    bool WaitForDatagram(std::string* datagram, int ms = 5000) { return m_datagrams.WaitForNext(datagram, ms); }
    // Sends a datagram from the command port to where the controller's last one came from.
    bool Answer(const std::string& bytes);

    // The stream port: connections taken, whether one is open, the MP3 bytes of all of them.
    int Connections() const { return m_nConnections.load(); }
    bool Connected() const { return m_bConnected.load(); }
    std::vector<std::uint8_t> Audio();
    // Refused connections are closed as they come; a stalled sink reads nothing; Close ends the
    // open connection.
    void Refuse(bool refuse) { m_bRefuse.store(refuse); }
    void Stall(bool stall) { m_bStall.store(stall); }
    void Close() { m_bClose.store(true); }

private:
    void Step();

    std::uint8_t m_nLastByte;
    platform::SocketHandle m_command = platform::kNoSocket;
    platform::SocketHandle m_listener = platform::kNoSocket;
    platform::SocketHandle m_link = platform::kNoSocket;  // the thread's
    std::mutex m_mutex;                                   // guards what follows
    platform::SocketAddress m_controller;
    bool m_bHeard = false;
    std::vector<std::uint8_t> m_audio;
    RequestLog<std::string> m_datagrams;
    std::atomic<int> m_nConnections{0};
    std::atomic<bool> m_bConnected{false}, m_bRefuse{false}, m_bStall{false}, m_bClose{false};
    std::unique_ptr<PollingThread> m_pThread;
};

}  // namespace qmtest
