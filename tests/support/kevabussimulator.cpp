/*
 * Step runs on the polling thread, hands what the controller wrote to m_bus and passes the answers
 * to Emit, which may keep part of them back. m_mutex guards the bus and the held bytes against the
 * test's threads, and m_changed wakes the waiting ones after each input. Without an open
 * pseudo-terminal no thread is started.
 */
#include "tests/support/kevabussimulator.h"

#include <algorithm>
#include <chrono>

namespace qmtest {

KevaBusSimulator::KevaBusSimulator() : m_bOpen(m_pty.Open()) {
    if (m_bOpen) m_thread = std::make_unique<PollingThread>([this] { Step(); });
}

KevaBusSimulator::~KevaBusSimulator() { m_thread.reset(); }

void KevaBusSimulator::Step() {
    // Waits without the lock, so test threads can work on the bus while the line is quiet.
    if (!m_pty.WaitInput(5)) return;
    char buffer[4096];
    const int n = m_pty.ReadAvailable(buffer, sizeof buffer);
    if (n <= 0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    Emit(m_bus.Receive(std::string(buffer, static_cast<std::size_t>(n))));
    m_changed.notify_all();
}

// With an allowance of 10, answers of 6 and 8 bytes go out as 6 and then 4; the last 4 join
// m_held.
void KevaBusSimulator::Emit(const std::string& bytes) {
    std::string out = bytes;
    if (m_nAllowance >= 0) {
        const std::size_t now = std::min(out.size(), static_cast<std::size_t>(m_nAllowance));
        m_held += out.substr(now);
        out.resize(now);
        m_nAllowance -= static_cast<int>(now);
    }
    if (!out.empty()) m_pty.Write(out);
}

void KevaBusSimulator::SetAnswering(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bus.SetAnswering(on);
}

void KevaBusSimulator::Send(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Bypasses the allowance, so these bytes go out even while answers are held.
    m_pty.Write(bytes);
}

void KevaBusSimulator::HoldAfter(int n) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A negative n becomes 0, because a negative allowance means no limit.
    m_nAllowance = std::max(n, 0);
}

void KevaBusSimulator::Release() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nAllowance = -1;
    std::string held;
    held.swap(m_held);
    if (!held.empty()) m_pty.Write(held);
}

std::vector<std::string> KevaBusSimulator::Lines() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bus.Lines();
}

std::string KevaBusSimulator::Received() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bus.Received();
}

bool KevaBusSimulator::WaitForLine(const std::string& line, int count, int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] {
        return std::count(m_bus.Lines().begin(), m_bus.Lines().end(), line) >= count;
    });
}

bool KevaBusSimulator::WaitForLineCount(std::size_t count, int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_bus.Lines().size() >= count; });
}

}  // namespace qmtest
