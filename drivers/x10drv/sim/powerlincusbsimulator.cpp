/*
 * Sorts output reports by their command byte and builds the input reports for power-line traffic.
 * Only a readiness request is answered; commands and raw pieces are just logged as hex, whether or
 * not readiness was asked for first. Reports with another command byte are ignored.
 */
#include "drivers/x10drv/sim/powerlincusbsimulator.h"

#include <cstdio>

namespace qmtest {

namespace {

constexpr std::uint8_t kReadyRequest = 0x20;
constexpr std::uint8_t kReadyBusy = 0x04;
constexpr std::uint8_t kX10Command = 0x00;
constexpr std::uint8_t kRawPiece = 0x18;
constexpr std::uint8_t kX10Report = 0x02;
constexpr std::uint8_t kRawBits = 0x40;
constexpr std::uint8_t kRawBitsEnd = 0x41;
constexpr std::size_t kRawPerReport = 6;

std::string Hex(const std::uint8_t* bytes, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        text += (text.empty() ? "" : " ") + std::string(hex);
    }
    return text;
}

}  // namespace

void PowerLincUsbSimulator::OnOutputReport(const std::uint8_t* report, std::size_t n) {
    if (n < 2) return;
    const std::uint8_t command = report[1];
    if (command == kReadyRequest) {
        ++m_nReadyRequests;
        const bool busy = m_nBusy > 0;
        // Each request uses up one busy answer: after SetBusy(2) two requests get 0x04 and the
        // third gets 0.
        if (busy) --m_nBusy;
        SendInputReport({0x00, kReadyRequest, static_cast<std::uint8_t>(busy ? kReadyBusy : 0)});
    } else if (command == kX10Command) {
        m_commands.push_back(Hex(report, n));
    } else if (command == kRawPiece) {
        m_rawCommands.push_back(Hex(report, n));
    }
}

void PowerLincUsbSimulator::Hear(char house, char key) {
    SendInputReport({0x00, kX10Report, 0x00, static_cast<std::uint8_t>(house), static_cast<std::uint8_t>(key)});
}

void PowerLincUsbSimulator::HearRaw(const std::string& bits) {
    // The test for at == 0 lets an empty string still send one closing report, without bits.
    // Thirteen bytes go out as 0x40 with six, 0x40 with six and 0x41 with one; twelve end with a
    // full 0x41.
    for (std::size_t at = 0; at < bits.size() || at == 0; at += kRawPerReport) {
        const bool last = at + kRawPerReport >= bits.size();
        std::vector<std::uint8_t> report{0x00, last ? kRawBitsEnd : kRawBits, 0x00};
        for (std::size_t i = at; i < bits.size() && i < at + kRawPerReport; ++i)
            report.push_back(static_cast<std::uint8_t>(bits[i]));
        SendInputReport(std::move(report));
    }
}

}  // namespace qmtest
