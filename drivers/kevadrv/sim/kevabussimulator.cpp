#include "drivers/kevadrv/sim/kevabussimulator.h"

#include <algorithm>

namespace qmtest {

KevaBusSimulator::KevaBusSimulator() {
    WireDevice& device = *this;
    m_wire = std::make_unique<DeviceWire>(device, DeviceWire::Transport::kSerial);
}

std::string KevaBusSimulator::Receive(const std::string& bytes) { return Allow(m_bus.Receive(bytes)); }

// Held answers leave on the line's own thread once released, ahead of any later ones.
std::string KevaBusSimulator::Due() { return Allow({}); }

std::string KevaBusSimulator::Allow(const std::string& bytes) {
    std::string out = m_held + bytes;
    m_held.clear();
    if (m_nAllowance >= 0) {
        const std::size_t now = std::min(out.size(), static_cast<std::size_t>(m_nAllowance));
        m_held = out.substr(now);
        out.resize(now);
        m_nAllowance -= static_cast<int>(now);
    }
    return out;
}

void KevaBusSimulator::SetAnswering(bool on) {
    auto lock = Lock();
    m_bus.SetAnswering(on);
}

void KevaBusSimulator::HoldAfter(int n) {
    auto lock = Lock();
    m_nAllowance = std::max(n, 0);
}

void KevaBusSimulator::Release() {
    auto lock = Lock();
    m_nAllowance = -1;
}

std::vector<std::string> KevaBusSimulator::Lines() {
    auto lock = Lock();
    return m_bus.Lines();
}

std::string KevaBusSimulator::Received() {
    auto lock = Lock();
    return m_bus.Received();
}

bool KevaBusSimulator::WaitForLine(const std::string& line, int count, int ms) {
    return m_wire->WaitUntil(
        [&] { return std::count(m_bus.Lines().begin(), m_bus.Lines().end(), line) >= count; }, ms);
}

bool KevaBusSimulator::WaitForLineCount(std::size_t count, int ms) {
    return m_wire->WaitUntil([&] { return m_bus.Lines().size() >= count; }, ms);
}

}  // namespace qmtest
