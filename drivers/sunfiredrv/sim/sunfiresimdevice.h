// The part both Sunfire receivers' simulators share: the command lines they take (a start
// character, the command, CR; bytes outside a command are ignored), the commands kept in order,
// answers that wait a settable delay on the process clock, silence (every command taken, nothing
// answered) and bytes sent as they stand.
#pragma once
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// Text helpers of the receivers' command parsers.
namespace sunfiresim {
std::string Printed(const char* format, int value);
inline bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
// The unsigned number from at on; -1 when the rest is empty or not all digits.
int NumberAt(const std::string& text, std::size_t at);
}  // namespace sunfiresim

class SunfireSimDevice : public WireDevice {
public:
    SunfireSimDevice(char start, char replyStart) : m_cStart(start), m_cReplyStart(replyStart) {}
    SunfireSimDevice(const SunfireSimDevice&) = delete;
    SunfireSimDevice& operator=(const SunfireSimDevice&) = delete;

    void SetSilent(bool silent);
    void SetAnswerDelay(std::uint32_t ms);
    // Bytes as they stand: noise, broken or split messages.
    void SendRaw(const std::string& bytes);
    // Messages of the receiver's own, framed and sent in one write.
    void Report(const std::vector<std::string>& texts);
    // Changes made at the front panel, given as the commands that make them: reported in one
    // write once the controller has asked for reports of changes.
    void FrontPanel(const std::vector<std::string>& commands);

    std::vector<std::string> Commands() const;
    std::size_t Count(const std::string& command) const;

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

protected:
    // What one command changes, and the messages that report it, unframed; none for a command
    // the receiver does not know. Under the lock.
    virtual std::vector<std::string> Apply(const std::string& command) = 0;
    // The answer to a command from the line: its reports, with an echo where the receiver gives one.
    virtual std::vector<std::string> Handle(const std::string& command) { return Apply(command); }
    // Whether the controller has asked for reports of changes made at the receiver.
    virtual bool ReportsChanges() const = 0;
    std::string Framed(const std::string& text) const { return m_cReplyStart + text + '\r'; }

    mutable std::mutex m_mutex;

private:
    void Queue(std::uint32_t due, std::string bytes);

    const char m_cStart;
    const char m_cReplyStart;
    std::uint32_t m_nDelay = 0;
    bool m_bSilent = false;
    std::string m_pending;
    bool m_bInCommand = false;
    std::deque<std::pair<std::uint32_t, std::string>> m_output;
    std::vector<std::string> m_commands;
};

// A simulated receiver's state, which a test reads or changes under the receiver's lock.
template <typename State>
class SunfireSimState : public SunfireSimDevice {
public:
    using SunfireSimDevice::SunfireSimDevice;

    template <typename F>
    auto With(F f) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return f(m_state);
    }

protected:
    State m_state;
};

// A simulated receiver on a pseudo-terminal: the driver opens DevicePath() as its serial port.
template <typename Device>
class OnSerialLine : public Device {
public:
    OnSerialLine() : m_wire(*this, DeviceWire::Transport::kSerial) {}
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }

private:
    DeviceWire m_wire;
};

}  // namespace qmtest
