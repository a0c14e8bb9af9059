/*
 * Plays the switcher's end of the line: bytes gather until eight are there, and each such message
 * is recorded, applied to the routing and answered. Messages may arrive split or joined, since the
 * remainder is kept between calls.
 */
#include "drivers/chanvisiondrv/sim/p1420simulator.h"

#include <cctype>

namespace qmtest {
namespace {

// The two-digit number at text[at], or -1.
int TwoDigits(const std::string& text, std::size_t at) {
    if (!std::isdigit(static_cast<unsigned char>(text[at])) || !std::isdigit(static_cast<unsigned char>(text[at + 1])))
        return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

std::string P1420Simulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (m_pending.size() >= kMessageSize) {
        const std::string message = m_pending.substr(0, kMessageSize);
        m_pending.erase(0, kMessageSize);
        // Recorded before it is judged, so rejected messages are listed too.
        selections.push_back(message);
        out += Answer(message).substr(0, answerBytes);
    }
    return out;
}

std::string P1420Simulator::Answer(const std::string& message) {
    const int input = TwoDigits(message, 3);
    const int output = TwoDigits(message, 6);
    // Non-digits come back as -1 and fail the range tests. SBI06O04 sets routing[3] to 6 and
    // yields [O04I06].
    if (message.compare(0, 3, "SBI") != 0 || message[5] != 'O' || input < 1 || input > 6 || output < 1 || output > 4)
        return "[ERROR!]";
    routing[static_cast<std::size_t>(output - 1)] = input;
    return "[O" + message.substr(6, 2) + "I" + message.substr(3, 2) + "]";
}

}  // namespace qmtest
