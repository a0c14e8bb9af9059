/*
 * Turns the bytes of a serial line into command texts for a device and holds the framed answers
 * until their time has come. Receive collects bytes into frames, HandleCommand records a command
 * and asks the device, Queue stores an answer with its due time, and Due hands over what may go
 * out. One mutex guards the device, the queue, the settings and the logs. Queue and HandleCommand
 * take no lock themselves and must be called with it held.
 */
#include "drivers/marantzdrv/sim/marantzsimulator.h"

#include "platform/clock.h"

namespace qmtest {
namespace {

constexpr char kStart = '@';
constexpr char kEnd = '\r';
constexpr char kAck = 0x06;
constexpr char kNak = 0x15;

std::string Framed(const std::string& text) { return kStart + text + kEnd; }
// The signed difference keeps working when the 32-bit tick count wraps: due 0xFFFFFFF0 and now
// 0x10 differ by 32, so the answer is due.
bool IsDue(std::uint32_t due, std::uint32_t now) { return static_cast<std::int32_t>(now - due) >= 0; }

}  // namespace

MarantzSimulator::MarantzSimulator(MarantzReceiver receiver)
    : m_device(std::make_unique<MarantzReceiver>(std::move(receiver))) {}

MarantzSimulator::MarantzSimulator(std::unique_ptr<MarantzDevice> device) : m_device(std::move(device)) {}

void MarantzSimulator::SetAnswerDelay(std::uint32_t ms) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nDelay = ms;
}

void MarantzSimulator::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSilent = silent;
}

void MarantzSimulator::SetAnswer(Answer answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answer = answer;
}

void MarantzSimulator::Report(const std::string& text) { SendRaw(Framed(text)); }

void MarantzSimulator::SendRaw(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Queue(platform::TickCount(), bytes);
}

void MarantzSimulator::FrontPanel(const std::string& command) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A refused command queues nothing here: NAK is an answer to the controller, and this change
    // did not come from it.
    for (const std::string& report : m_device->Handle(command)) Queue(platform::TickCount(), Framed(report));
}

std::vector<std::string> MarantzSimulator::Commands() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

std::string MarantzSimulator::Received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::size_t MarantzSimulator::BytesSent() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nBytesSent;
}

bool MarantzSimulator::Pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_output.empty() && IsDue(m_output.front().due, platform::TickCount());
}

MarantzReceiver MarantzSimulator::Receiver() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy made under the lock; the cast throws std::bad_cast when the device is not a
    // receiver.
    return dynamic_cast<const MarantzReceiver&>(*m_device);
}

std::string MarantzSimulator::Receive(const std::string& bytes) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received += bytes;
        for (char c : bytes) {
            if (c == kStart) {
                // A new "@" drops an unfinished frame, so "@VO@PWR:?" and CR give just "PWR:?".
                // Keeping the "@" in m_pending makes non-empty mean inside a frame, even before
                // the first character of the text.
                m_pending = std::string(1, kStart);
            } else if (!m_pending.empty() && c == kEnd) {
                HandleCommand(m_pending.substr(1));
                m_pending.clear();
            } else if (!m_pending.empty()) {
                m_pending += c;
            }
        }
    }
    // Due locks the same non-recursive mutex, so the block above has to end first.
    return Due();
}

void MarantzSimulator::HandleCommand(const std::string& text) {
    m_commands.push_back(text);
    // The command is logged before this check, so a silent device still shows what it was sent.
    if (m_bSilent) return;
    const std::uint32_t due = platform::TickCount() + m_nDelay;
    // With a fixed answer the device is not asked, so its state stays as it was.
    if (m_answer != Answer::kReport) {
        Queue(due, Framed(std::string(1, m_answer == Answer::kAck ? kAck : kNak)));
        return;
    }
    const std::vector<std::string> reports = m_device->Handle(text);
    if (reports.empty()) Queue(due, Framed(std::string(1, kNak)));
    for (const std::string& report : reports) Queue(due, Framed(report));
}

void MarantzSimulator::Queue(std::uint32_t due, std::string bytes) { m_output.push_back({due, std::move(bytes)}); }

std::string MarantzSimulator::Due() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string bytes;
    const std::uint32_t now = platform::TickCount();
    // Entries leave in the order they were queued: a report queued without delay behind an answer
    // that is still waiting goes out after it.
    while (!m_output.empty() && IsDue(m_output.front().due, now)) {
        bytes += m_output.front().bytes;
        m_output.pop_front();
    }
    m_nBytesSent += bytes.size();
    return bytes;
}

}  // namespace qmtest
