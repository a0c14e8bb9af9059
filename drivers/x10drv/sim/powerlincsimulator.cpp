/*
 * Answers the computer's byte stream as a small state machine: a ready request sets or clears
 * m_bGranted, and a grant pays for one command, decoded or raw. Bytes that fit neither go to
 * m_stray one at a time, so reading picks up again at the next known byte.
 */
#include "drivers/x10drv/sim/powerlincsimulator.h"

#include <cstdint>
#include <cstdio>

namespace qmtest {

namespace {

constexpr char kReadyRequest = 0x02;
constexpr char kCommand = 'c';
constexpr std::uint8_t kRawHeader = 0x80;
constexpr std::size_t kCommandLength = 5;

std::string Hex(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<std::uint8_t>(c));
        text += (text.empty() ? "" : " ") + std::string(hex);
    }
    return text;
}

}  // namespace

PowerLincSimulator::PowerLincSimulator() : m_wire(*this, DeviceWire::Transport::kSerial) {}

std::string PowerLincSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string answer;
    while (!m_pending.empty()) {
        const char first = m_pending[0];
        if (first == kReadyRequest) {
            m_pending.erase(0, 1);
            ++m_nReadyRequests;
            // A busy answer also withdraws a grant that was still unused.
            m_bGranted = !m_bBusy;
            answer += m_bBusy ? "\x15\r" : "\x06\r";
            continue;
        }
        if (m_bGranted && (first == kCommand || static_cast<std::uint8_t>(first) == kRawHeader)) {
            // A raw frame is its length byte plus two: 80 03 announces five bytes. Until the
            // length byte is there, SIZE_MAX makes the test below wait for more.
            const std::size_t length =
                first == kCommand ? kCommandLength
                                  : (m_pending.size() < 2 ? SIZE_MAX : static_cast<std::uint8_t>(m_pending[1]) + 2u);
            if (m_pending.size() < length) return answer;
            const std::string command = m_pending.substr(0, length);
            m_pending.erase(0, length);
            // The grant lasts while a command is still arriving and ends only here, once it is
            // complete.
            m_bGranted = false;
            (first == kCommand ? m_commands : m_rawCommands).push_back(Hex(command));
            // A raw frame is answered by its header alone: its bits could hold a CR.
            if (m_bAnswering) answer += (first == kCommand ? command : command.substr(0, 2)) + "\r";
            continue;
        }
        m_stray += first;  // the computer's 0x52 on opening, or a command nobody asked leave for
        m_pending.erase(0, 1);
    }
    return answer;
}

}  // namespace qmtest
