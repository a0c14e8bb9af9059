#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/modemlines.h"
#include "platform/pseudoterminal.h"
#include "platform/tcpsocket.h"
#include "platform/wakeevent.h"
#include "tests/support/pollingthread.h"

namespace qmtest {

// A device's side of a line: what it makes of the controller's bytes, and what it answers.
class WireDevice {
public:
    virtual ~WireDevice() = default;
    // The bytes the device puts on the line for these; empty when it stays silent.
    virtual std::string Receive(const std::string& bytes) = 0;
    // Asked on every turn of the line's thread: bytes whose time has come (delayed answers).
    virtual std::string Due() { return {}; }
    // The controller's TCP connection ended (either side); a frame cut there never completes.
    virtual void Disconnected() {}
    // A new TCP connection: the bytes the device greets it with (empty: none).
    virtual std::string Connected() { return {}; }

    // Set by the wire that serves the device (null: none).
    void SetOutputWake(std::function<void()> wake) { m_outputWake = std::move(wake); }

protected:
    // Bytes were queued outside Receive (a report of the device's own): they leave at once
    // instead of on the wire's next turn.
    void WakeOutput() const {
        if (m_outputWake) m_outputWake();
    }

private:
    std::function<void()> m_outputWake;
};

// A device on a pseudo-terminal (the controller opens DevicePath() as its serial port) or on a
// loopback TCP port (one connection at a time), served on a thread of its own. The device's state
// belongs to that thread: a test reads or changes it only under Lock(). Every wait is bounded in
// real time; the controller may run on a fake clock.
class DeviceWire {
public:
    enum class Transport { kSerial, kTcp };
    static constexpr int kWaitMs = 5000;
    // The port the boxes listen on unless told otherwise (tests pass 0 for a free one).
    static constexpr int kDefaultTcpPort = 4000;

    DeviceWire(WireDevice& device, Transport transport, int tcpPort = kDefaultTcpPort);
    ~DeviceWire();
    DeviceWire(const DeviceWire&) = delete;
    DeviceWire& operator=(const DeviceWire&) = delete;

    bool IsOpen() const { return m_bOpen; }
    const std::string& DevicePath() const { return m_pty.DevicePath(); }
    // The pseudo-terminal's modem lines, registered for its device path while the wire lives.
    platform::SimulatedModemLines& ModemLines() { return *m_modemLines; }
    // Shares those lines with the programs of other processes of the root folder that open the
    // pseudo-terminal (a simulator program beside the gateway); false when it cannot.
    bool ShareModemLines() { return m_transport == Transport::kSerial && m_bOpen && m_modemLines->Share(m_pty.DevicePath()); }
    int Port() const { return m_listener.Port(); }

    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_mutex); }
    // Bytes from the device's side, at once (a report nobody asked for, noise); false when there
    // is no line to send on (TCP without a connection).
    bool Send(const std::string& bytes);
    // A device that does not answer still takes every command.
    void SetAnswering(bool on);
    // Waits until done() holds; done runs under the lock.
    bool WaitUntil(const std::function<bool()>& done, int ms = kWaitMs);

    int Connections();
    bool WaitForConnections(int count, int ms = kWaitMs);
    // Closes the TCP connection, as a box that restarts; the next one is accepted.
    void DropConnection();

private:
    void Step();
    void StepSerial();
    void StepTcp();
    void Take(const char* bytes, int n);
    bool WriteLocked(const std::string& bytes);
    void CloseLocked();

    WireDevice& m_device;
    const Transport m_transport;
    platform::PseudoTerminal m_pty;
    std::shared_ptr<platform::SimulatedModemLines> m_modemLines = std::make_shared<platform::SimulatedModemLines>();
    platform::TcpListener m_listener;
    bool m_bOpen = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_socket = -1;
    int m_nConnections = 0;
    bool m_bAnswering = true;
    platform::WakeEvent m_wake;  // the device queued output
    std::unique_ptr<PollingThread> m_thread;
};

// A device that takes CR-terminated command lines and keeps them, in order, without their CR.
class LineDevice : public WireDevice {
public:
    std::string Receive(const std::string& bytes) override;
    const std::vector<std::string>& Lines() const { return m_lines; }
    int Count(const std::string& line) const;

protected:
    // The answer to one line.
    virtual std::string Answer(const std::string& line) = 0;

private:
    std::string m_pending;
    std::vector<std::string> m_lines;
};

}  // namespace qmtest
