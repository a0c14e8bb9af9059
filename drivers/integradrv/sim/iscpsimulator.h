// Simulated device: an Integra/Onkyo ISCP device (receiver unit "1", disc player "2", 3.7 tuner
// "6") on a serial line (9600 8N1, "!" commands, messages ending in EOF) or TCP port 60128 (every
// command and message in an ISCP packet, messages ending EOF CR LF).
// Delays: none, answers go out at once. Echo: none; each unit answers with its reports, a zone
// that is off only its power words. Garbage: bytes before "!" or a signature, a command cut short
// by the next "!", an over-long command and a malformed packet are dropped and counted; a command
// for a unit the line does not carry gets no answer; while silent it answers nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drivers/integradrv/sim/iscpdevice.h"
#include "drivers/integradrv/sim/iscpreader.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// An ISCP device on the far end of a pseudo-terminal (commands "!1PWR01" CR, messages ending in
// the end mark) or on a loopback TCP port (every command and message in an ISCP packet), served
// on the device wire's thread. It cuts the controller's commands, lets its units answer them, and
// lets a test script a device's bad days: silence, noise, broken frames, a dropped connection.
//
// Every wait is bounded in real time; the controller side may run on a fake clock.
class IscpSimulator : private WireDevice {
public:
    using Transport = DeviceWire::Transport;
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

    // Opens the pseudo-terminal or the port and starts serving.
    explicit IscpSimulator(Options options);

    // False when the pseudo-terminal or the port did not open.
    bool IsOpen() const { return m_wire->IsOpen(); }
    // The serial end the controller opens, or the TCP port it connects to.
    std::string DevicePath() const { return m_wire->DevicePath(); }
    int Port() const { return m_wire->Port(); }

    // The commands taken so far, each as "!1PWR01", in order of arrival. A command is seen
    // only after its answers were written.
    std::vector<std::string> Received();
    void ClearReceived();
    // Every byte that came in, framing and noise included, in order.
    std::string RawReceived();
    // Waits until a command equal to text arrives that no earlier wait returned.
    bool WaitForCommand(const std::string& text, std::uint32_t realMs = kWaitMs);
    // Waits until at least count commands were recorded.
    bool WaitForCommands(std::size_t count, std::uint32_t realMs = kWaitMs);
    // Malformed pieces the device dropped.
    int Dropped();

    // Sends a message as the device would ("!1MVL30", framed for the transport), or bytes as
    // they stand. False when there is no line to send on (TCP without a connection).
    bool Send(const std::string& message) { return SendRaw(Frame(message)); }
    bool SendRaw(const std::string& bytes) { return m_wire->Send(bytes); }
    std::string Frame(const std::string& message) const;
    // While silent the device takes commands and answers none.
    void SetSilent(bool silent) { m_wire->SetAnswering(!silent); }
    // TCP: closes the connection; the device accepts the next one.
    void DropConnection() { m_wire->DropConnection(); }
    bool WaitForConnections(int count, std::uint32_t realMs = kWaitMs);

    // The device's state, under the wire's lock.
    template <typename F>
    auto WithDevice(F f) {
        auto lock = m_wire->Lock();
        return f(m_device);
    }

private:
    std::string Receive(const std::string& bytes) override;
    void Disconnected() override;

    const Options m_options;
    const IscpEndMark m_endMark;
    IscpDevice m_device;
    std::unique_ptr<IscpReader> m_reader;
    int m_nDroppedBefore = 0;  // by readers of earlier connections
    std::vector<std::string> m_received;
    std::string m_raw;
    std::size_t m_nWaited = 0;
    std::unique_ptr<DeviceWire> m_wire;  // last: its thread stops before the state above goes
};

}  // namespace qmtest
