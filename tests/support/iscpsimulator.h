#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/pseudoterminal.h"
#include "platform/tcpsocket.h"
#include "tests/support/iscpdevice.h"
#include "tests/support/iscpreader.h"

namespace qmtest {

// An ISCP device on the far end of a pseudo-terminal (commands "!1PWR01" CR, messages ending in
// the end mark) or on a loopback TCP port (every command and message in an ISCP packet), served
// on its own thread. It cuts the controller's commands, lets its units answer them, and lets a
// test script a device's bad days: silence, noise, broken frames, a dropped connection.
//
// Every wait is bounded in real time; the controller side may run on a fake clock.
class IscpSimulator {
public:
    enum class Transport { kSerial, kTcp };
    static constexpr int kDefaultTcpPort = 60128;
    static constexpr std::uint32_t kWaitMs = 5000;

    struct Options {
        Transport transport = Transport::kSerial;
        std::string units = "1";
        // The TCP port to listen on; 0 picks a free one (tests).
        int tcpPort = kDefaultTcpPort;
        // After each message; serial devices send EOF alone, network devices EOF CR LF.
        std::optional<IscpEndMark> endMark;
    };

    explicit IscpSimulator(Options options);
    ~IscpSimulator();
    IscpSimulator(const IscpSimulator&) = delete;
    IscpSimulator& operator=(const IscpSimulator&) = delete;

    // Opens the pseudo-terminal or the port and starts serving; false when that failed.
    bool Start();
    // The serial end the controller opens, or the TCP port it connects to.
    std::string DevicePath() const { return m_pty.DevicePath(); }
    int Port() const { return m_listener.Port(); }

    // The commands taken so far, each as "!1PWR01", in order of arrival. A command is recorded
    // only after its answers were written.
    std::vector<std::string> Received() const;
    void ClearReceived();
    // Every byte that came in, framing and noise included, in order.
    std::string RawReceived() const;
    // Waits until a command equal to text arrives that no earlier wait returned.
    bool WaitForCommand(const std::string& text, std::uint32_t realMs = kWaitMs);
    // Waits until at least count commands were recorded.
    bool WaitForCommands(std::size_t count, std::uint32_t realMs = kWaitMs);
    // Malformed pieces the device dropped.
    int Dropped() const;

    // Sends a message as the device would ("!1MVL30", framed for the transport), or bytes as
    // they stand. False when there is no line to send on (TCP without a connection).
    bool Send(const std::string& message);
    bool SendRaw(const std::string& bytes);
    std::string Frame(const std::string& message) const;
    // While silent the device takes commands and answers none.
    void SetSilent(bool silent);
    // TCP: closes the connection; the device accepts the next one.
    void DropConnection();
    bool WaitForConnections(int count, std::uint32_t realMs = kWaitMs);

    // The device's state, under the simulator's lock.
    template <typename F>
    auto WithDevice(F f) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return f(m_device);
    }

private:
    void Serve();
    void ServeSerial();
    void ServeTcp();
    void Take(const std::string& bytes);
    bool WriteLocked(const std::string& bytes);
    void CloseConnectionLocked();

    const Options m_options;
    const IscpEndMark m_endMark;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    IscpDevice m_device;
    std::unique_ptr<IscpReader> m_reader;
    platform::PseudoTerminal m_pty;
    platform::TcpListener m_listener;
    int m_socket = -1;
    int m_nConnections = 0;
    int m_nDroppedBefore = 0;  // by readers of earlier connections
    bool m_bSilent = false;
    std::vector<std::string> m_received;
    std::string m_raw;
    std::size_t m_nWaited = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

}  // namespace qmtest
