// Simulated device: a Marantz SR receiver, ST7001 tuner or DVD player on its RS-232 line (9600
// 8N1), speaking "@" frames: "@", a command text, CR. Each command is answered with the device's
// report of what it addresses (the report repeats the command's key, which is the echo the
// controller waits for),
// or with ACK or NAK frames when set so; a command it does not know gets NAK. Delays: answers wait
// a settable delay on the process clock. Garbage: bytes before an "@" are ignored; it can stay
// silent (takes every command, answers nothing) and send noise of its own.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/marantzdrv/sim/marantzreceiver.h"
#include "tests/support/devicewire.h"

namespace qmtest {

class MarantzSimulator : public WireDevice {
public:
    enum class Answer { kReport, kAck, kNak };

    explicit MarantzSimulator(MarantzReceiver receiver = MarantzReceiver());
    explicit MarantzSimulator(std::unique_ptr<MarantzDevice> device);
    MarantzSimulator(const MarantzSimulator&) = delete;
    MarantzSimulator& operator=(const MarantzSimulator&) = delete;

    void SetAnswerDelay(std::uint32_t ms);
    void SetSilent(bool silent);
    void SetAnswer(Answer answer);
    // A report of the receiver's own (a user at the front panel), framed and sent now.
    void Report(const std::string& text);
    // Bytes as they stand: noise, broken frames.
    void SendRaw(const std::string& bytes);
    // A change made at the front panel: the receiver acts on it and reports it.
    void FrontPanel(const std::string& command);

    std::vector<std::string> Commands() const;
    // The raw bytes the controller sent, for checks of the framing.
    std::string Received() const;
    // The bytes put on the line so far, and whether answers whose time has come still wait to go.
    std::size_t BytesSent() const;
    bool Pending() const;
    MarantzReceiver Receiver() const;
    // The device's state, read or changed under the simulator's lock.
    template <typename D, typename Fn>
    void WithDevice(Fn fn) {
        std::lock_guard<std::mutex> lock(m_mutex);
        fn(dynamic_cast<D&>(*m_device));
    }

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

private:
    struct Output {
        std::uint32_t due;
        std::string bytes;
    };
    void Queue(std::uint32_t due, std::string bytes);
    void HandleCommand(const std::string& text);

    mutable std::mutex m_mutex;
    std::unique_ptr<MarantzDevice> m_device;
    std::uint32_t m_nDelay = 0;
    bool m_bSilent = false;
    Answer m_answer = Answer::kReport;
    std::string m_pending;
    std::string m_received;
    std::size_t m_nBytesSent = 0;
    std::deque<Output> m_output;
    std::vector<std::string> m_commands;
};

// The receiver on a pseudo-terminal: the driver opens DevicePath() as its serial port.
class MarantzSerialSimulator : public MarantzSimulator {
public:
    explicit MarantzSerialSimulator(MarantzReceiver receiver = MarantzReceiver())
        : MarantzSimulator(std::move(receiver)), m_wire(*this, DeviceWire::Transport::kSerial) {}
    explicit MarantzSerialSimulator(std::unique_ptr<MarantzDevice> device)
        : MarantzSimulator(std::move(device)), m_wire(*this, DeviceWire::Transport::kSerial) {}

    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }

private:
    DeviceWire m_wire;
};

}  // namespace qmtest
