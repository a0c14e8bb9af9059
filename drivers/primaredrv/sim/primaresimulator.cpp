#include "drivers/primaredrv/sim/primaresimulator.h"

#include <chrono>
#include <utility>

namespace qmtest {
namespace {

constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kDle = 0x10;
constexpr std::uint8_t kEtx = 0x03;
constexpr std::uint8_t kRequestBit = 0x80;

}  // namespace

PrimareSimulator::PrimareSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

PrimareSimulator::~PrimareSimulator() = default;

void PrimareSimulator::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSilent = silent;
}

void PrimareSimulator::FrontPanel(std::uint8_t reg, std::uint8_t value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_registers[reg] = value;
    m_pending += Reply(reg, value);
}

void PrimareSimulator::SendRaw(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending += bytes;
}

std::uint8_t PrimareSimulator::Register(std::uint8_t reg) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_registers.find(reg);
    return found == m_registers.end() ? 0 : found->second;
}

std::vector<PrimareSimulator::Request> PrimareSimulator::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool PrimareSimulator::WaitForRequests(std::size_t count, int realMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_settled.wait_for(lock, std::chrono::milliseconds(realMs), [&] { return m_nSettled >= count; });
}

std::string PrimareSimulator::Reply(std::uint8_t reg, std::uint8_t value) {
    std::string frame{static_cast<char>(kStx), static_cast<char>(reg), static_cast<char>(value)};
    if (value == kDle) frame.push_back(static_cast<char>(kDle));
    frame += {static_cast<char>(kDle), static_cast<char>(kEtx)};
    return frame;
}

std::string PrimareSimulator::Receive(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string out;
    for (char c : bytes) TakeByte(static_cast<std::uint8_t>(c), &out);
    return out;
}

// Called once the answers to the frames taken so far are on the wire.
std::string PrimareSimulator::Due() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_nSettled != m_requests.size()) {
        m_nSettled = m_requests.size();
        m_settled.notify_all();
    }
    return std::exchange(m_pending, {});
}

// Inside a frame DLE escapes the next byte: DLE ETX ends it, DLE DLE is one DLE.
void PrimareSimulator::TakeByte(std::uint8_t byte, std::string* out) {
    if (!m_bInFrame) {
        if (byte == kStx) {
            m_bInFrame = true;
            m_bEscape = false;
            m_body.clear();
            m_wireBytes.assign(1, static_cast<char>(byte));
        }
        return;
    }
    m_wireBytes.push_back(static_cast<char>(byte));
    if (!m_bEscape && byte == kDle) {
        m_bEscape = true;
        return;
    }
    if (m_bEscape && byte == kEtx) {
        m_bInFrame = false;
        const bool write = !m_body.empty() && m_body[0] == 'W';
        if (m_body.size() < 2 || m_body.size() != (write ? 3u : 2u)) return;
        const Request request{m_body[0], static_cast<std::uint8_t>(m_body[1]),
                              static_cast<std::uint8_t>(write ? m_body[2] : 0), m_wireBytes};
        m_requests.push_back(request);
        if (!m_bSilent) *out += Answer(request);
        return;
    }
    m_bEscape = false;
    m_body.push_back(static_cast<char>(byte));
}

std::string PrimareSimulator::Answer(const Request& request) {
    if (!(request.reg & kRequestBit)) return {};
    const std::uint8_t reg = request.reg & ~kRequestBit;
    auto found = m_registers.find(reg);
    if (found == m_registers.end()) return {};
    if (request.letter == 'W') found->second = request.value;
    else if (request.letter != 'R') return {};
    return Reply(reg, found->second);
}

}  // namespace qmtest
