// Simulated device: a Denon A/V receiver (and the Marantz D-type models that share its protocol)
// on a serial line or TCP, speaking the text protocol of CR-terminated commands and report lines.
// Delays: every answer waits a settable delay on the process clock (none unless set); answers
// leave in the order they were made. Echo: none; a command is answered with the receiver's report
// lines. Garbage: LF is dropped, a line over 135 bytes is dropped whole, an unknown command or a
// command for a zone that is off gets no answer; while silent it takes every command and answers
// nothing.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/denondrv/sim/denonreceiver.h"
#include "tests/support/devicewire.h"

namespace qmtest {

// A Denon receiver on a wire: cuts the bytes it receives into CR-terminated commands, lets the
// receiver answer them after a settable delay (measured on the process clock, so a test's fake
// clock releases delayed answers), or answers nothing while silent. Tests can also make it send
// reports of its own or any raw bytes. The wire itself (a pseudo-terminal, a TCP port) is a
// subclass's.
class DenonSimulator : public WireDevice {
public:
    struct Command {
        std::string text;    // without its CR
        std::uint32_t tick;  // process clock when it arrived
        // The real clock then, which every process of this machine shares (benchmarks of roads
        // through several programs).
        std::chrono::steady_clock::time_point real;
    };

    // A receiver buffers only so much of a line; longer ones are dropped whole.
    static constexpr std::size_t kMaxCommand = 135;

    explicit DenonSimulator(DenonReceiver receiver = DenonReceiver());
    DenonSimulator(const DenonSimulator&) = delete;
    DenonSimulator& operator=(const DenonSimulator&) = delete;

    void SetAnswerDelay(std::uint32_t ms);
    // A silent receiver takes every command and neither acts on it nor answers.
    void SetSilent(bool silent);
    // A report line of the receiver's own (its front panel, its remote), sent now with its CR.
    void Report(const std::string& line);
    // Bytes as they stand, for garbage and broken lines.
    void SendRaw(const std::string& bytes);
    // A command given on the receiver's own remote control: it acts and reports as for the
    // driver's commands, but is not one of them.
    void RemoteControl(const std::string& command);

    std::vector<Command> Commands() const;
    std::vector<std::string> CommandTexts() const;
    DenonReceiver Receiver() const;
    // Changes the receiver's state (its tuner's stations, say) between commands.
    void WithReceiver(const std::function<void(DenonReceiver&)>& change);
    // Waits up to realMs of real time until count commands have arrived and their undelayed
    // answers are on the wire.
    bool WaitForCommands(std::size_t count, std::uint32_t realMs);

    // The wire side: bytes from the driver, answered with the bytes whose time has come; and,
    // between them, the bytes due by now.
    std::string Receive(const std::string& bytes) override;
    std::string Due() override;
    std::string TakeDueOutput();

private:
    struct Output {
        std::uint32_t due;
        std::string bytes;
    };

    void HandleCommand(const std::string& text);
    void Queue(std::uint32_t due, std::string bytes);

    mutable std::mutex m_mutex;
    std::condition_variable m_settled;
    DenonReceiver m_receiver;
    std::uint32_t m_nDelay = 0;
    bool m_bSilent = false;
    std::string m_line;
    bool m_bOverlong = false;
    std::deque<Output> m_output;
    std::vector<Command> m_commands;
    std::size_t m_nSettled = 0;
};

}  // namespace qmtest
