/*
 * Puts a receiver behind a byte stream with timing. Receive gathers bytes into lines,
 * HandleCommand records each line and queues the receiver's reports, and TakeDueOutput hands out
 * those whose time has come. Other threads may use the same state, so one mutex guards it: methods
 * that lock must not be called with it held, while Queue and HandleCommand rely on the caller
 * holding it.
 */
#include "drivers/denondrv/sim/denonsimulator.h"

#include <chrono>

#include "platform/clock.h"

namespace qmtest {
namespace {

constexpr char kTerminator = '\r';

// Taking the difference as signed keeps this right when the tick count wraps: due 0xFFFFFFF0 and
// now 0x10 differ by 32, so the entry is due.
bool IsDue(std::uint32_t due, std::uint32_t now) { return static_cast<std::int32_t>(now - due) >= 0; }

}  // namespace

DenonSimulator::DenonSimulator(DenonReceiver receiver) : m_receiver(std::move(receiver)) {}

void DenonSimulator::SetAnswerDelay(std::uint32_t ms) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nDelay = ms;
}

void DenonSimulator::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSilent = silent;
}

void DenonSimulator::Report(const std::string& line) { SendRaw(line + kTerminator); }

void DenonSimulator::SendRaw(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Queue(platform::TickCount(), bytes);
    WakeOutput();
}

void DenonSimulator::RemoteControl(const std::string& command) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Goes around HandleCommand, so nothing is recorded in Commands() and neither the delay nor
    // silence applies.
    for (const std::string& report : m_receiver.Handle(command)) Queue(platform::TickCount(), report + kTerminator);
    WakeOutput();
}

std::vector<DenonSimulator::Command> DenonSimulator::Commands() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

std::vector<std::string> DenonSimulator::CommandTexts() const {
    std::vector<std::string> texts;
    // Commands() takes the lock and returns a copy, so this method must not lock as well.
    for (const Command& command : Commands()) texts.push_back(command.text);
    return texts;
}

DenonReceiver DenonSimulator::Receiver() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_receiver;
}

void DenonSimulator::WithReceiver(const std::function<void(DenonReceiver&)>& change) {
    std::lock_guard<std::mutex> lock(m_mutex);
    change(m_receiver);
}

bool DenonSimulator::WaitForCommands(std::size_t count, std::uint32_t realMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_settled.wait_for(lock, std::chrono::milliseconds(realMs), [&] { return m_nSettled >= count; });
}

std::string DenonSimulator::Receive(const std::string& bytes) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const char c : bytes) {
            if (c == kTerminator) {
                // A line longer than kMaxCommand is dropped whole, not cut, and is not recorded.
                if (!m_bOverlong) HandleCommand(m_line);
                m_line.clear();
                m_bOverlong = false;
            } else if (c == '\n') {
                continue;
            } else if (m_line.size() < kMaxCommand) {
                m_line.push_back(c);
            } else {
                m_bOverlong = true;
            }
        }
    }
    // The block above ends first because TakeDueOutput locks the same mutex.
    return TakeDueOutput();
}

// Called after the answers to the commands taken so far are on the wire, so that a waiter sees
// a command only with its answer sent.
std::string DenonSimulator::Due() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_nSettled != m_commands.size()) {
            m_nSettled = m_commands.size();
            m_settled.notify_all();
        }
    }
    return TakeDueOutput();
}

std::string DenonSimulator::TakeDueOutput() {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::uint32_t now = platform::TickCount();
    std::string bytes;
    while (!m_output.empty() && IsDue(m_output.front().due, now)) {
        bytes += m_output.front().bytes;
        m_output.pop_front();
    }
    return bytes;
}

void DenonSimulator::HandleCommand(const std::string& text) {
    const std::uint32_t now = platform::TickCount();
    m_commands.push_back({text, now, std::chrono::steady_clock::now()});
    // A silent receiver still has its command recorded, but its state does not change.
    if (m_bSilent) return;
    for (const std::string& report : m_receiver.Handle(text)) Queue(now + m_nDelay, report + kTerminator);
}

// Answers leave in the order they were made, so a delayed answer holds back later ones.
void DenonSimulator::Queue(std::uint32_t due, std::string bytes) {
    // With the last entry due at 1500, a new one due at 1000 is moved to 1500.
    if (!m_output.empty() && IsDue(due, m_output.back().due)) due = m_output.back().due;
    m_output.push_back({due, std::move(bytes)});
}

}  // namespace qmtest
