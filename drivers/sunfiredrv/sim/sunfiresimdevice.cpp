/*
 * Cuts the driver's bytes into commands and turns answers into bytes that come due on the process
 * clock. Receive() records each complete command and passes it to the derived simulator's
 * Handle(); the framed answers join a queue that Receive() and Due() empty as their time comes.
 * Tests add to the same queue through SendRaw(), Report() and FrontPanel(). One non-recursive
 * mutex guards all of this, so Queue() and the virtual methods run with it held and must not lock
 * it again.
 */
#include "drivers/sunfiredrv/sim/sunfiresimdevice.h"

#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"

namespace qmtest {
namespace {
// The signed difference keeps this right when the tick count wraps: due 0xFFFFFFF0 and now 0x10
// differ by 32, so it is due.
bool IsDue(std::uint32_t due, std::uint32_t now) { return static_cast<std::int32_t>(now - due) >= 0; }
}  // namespace

void SunfireSimDevice::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSilent = silent;
}

void SunfireSimDevice::SetAnswerDelay(std::uint32_t ms) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Applies to commands completed from now on; answers already queued keep their time.
    m_nDelay = ms;
}

void SunfireSimDevice::SendRaw(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Queue(platform::TickCount(), bytes);
}

void SunfireSimDevice::Report(const std::vector<std::string>& texts) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string bytes;
    for (const std::string& text : texts) bytes += Framed(text);
    Queue(platform::TickCount(), bytes);
}

void SunfireSimDevice::FrontPanel(const std::vector<std::string>& commands) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string bytes;
    for (const std::string& command : commands)
        for (const std::string& report : Apply(command)) bytes += Framed(report);
    // The changes are made even if no reports were asked for; they just go unreported.
    if (ReportsChanges() && !bytes.empty()) Queue(platform::TickCount(), bytes);
}

std::string sunfiresim::Printed(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "VOLAB455" from 5 gives 455; "SRCST" from 3 gives -1.
int sunfiresim::NumberAt(const std::string& text, std::size_t at) {
    if (text.size() <= at) return -1;
    for (std::size_t i = at; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return -1;
    return std::atoi(text.c_str() + at);
}

std::vector<std::string> SunfireSimDevice::Commands() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

std::size_t SunfireSimDevice::Count(const std::string& command) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t n = 0;
    for (const std::string& sent : m_commands) n += sent == command ? 1 : 0;
    return n;
}

std::string SunfireSimDevice::Receive(const std::string& bytes) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (char c : bytes) {
            // A start character inside a command drops what was gathered. An unfinished command
            // otherwise waits for the next call, so it may arrive in pieces.
            if (c == m_cStart) {
                m_pending.clear();
                m_bInCommand = true;
            } else if (m_bInCommand && c == '\r') {
                m_bInCommand = false;
                m_commands.push_back(m_pending);
                if (m_bSilent) continue;
                // The receiver answers each command in one write: its echo and reports together.
                std::string answer;
                for (const std::string& text : Handle(m_pending)) answer += Framed(text);
                if (!answer.empty()) Queue(platform::TickCount() + m_nDelay, answer);
            } else if (m_bInCommand) {
                m_pending += c;
            }
        }
    }
    // Due() takes the same mutex, so the block above has to release it first.
    return Due();
}

void SunfireSimDevice::Queue(std::uint32_t due, std::string bytes) { m_output.emplace_back(due, std::move(bytes)); }

std::string SunfireSimDevice::Due() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string bytes;
    const std::uint32_t now = platform::TickCount();
    // Strictly in order: bytes queued behind a delayed answer wait for it, even if their own time
    // has come.
    while (!m_output.empty() && IsDue(m_output.front().first, now)) {
        bytes += m_output.front().second;
        m_output.pop_front();
    }
    return bytes;
}

}  // namespace qmtest
