/*
 * Passes each output report's byte to the serial PIM simulator and returns its answer as input
 * reports.
 */
#include "drivers/pcsdrv/sim/usbpimsimulator.h"

#include <algorithm>
#include <vector>

namespace qmtest {

namespace {
constexpr std::uint8_t kOutputReport = 0x31;
constexpr std::uint8_t kInputReport = 0x30;
constexpr std::size_t kBytesPerReport = 7;
}  // namespace

void UsbPimSimulator::OnOutputReport(const std::uint8_t* report, std::size_t n) {
    ++m_nReports;
    if (n != kReportLength || report[0] != 0 || report[1] != kOutputReport ||
        std::any_of(report + 3, report + n, [](std::uint8_t b) { return b != 0; }))
        m_bWellFormed = false;
    // A report with stray trailing bytes is flagged above, but its byte is still used.
    if (n < 3 || report[1] != kOutputReport) return;
    const char byte = static_cast<char>(report[2]);
    m_bytes += byte;
    std::string answer;
    {
        // Held only for the PIM's work; the reports go out after its release.
        auto lock = m_pim.Lock();
        answer = m_pim.Receive(std::string(1, byte));
    }
    // A 19-character PU line leaves as 7, 7 and 5 bytes, with 0x37, 0x37 and 0x35 in byte 1.
    for (std::size_t at = 0; at < answer.size(); at += kBytesPerReport) {
        const std::size_t count = std::min(kBytesPerReport, answer.size() - at);
        std::vector<std::uint8_t> input{0x00, static_cast<std::uint8_t>(kInputReport | count)};
        input.insert(input.end(), answer.begin() + static_cast<long>(at), answer.begin() + static_cast<long>(at + count));
        SendInputReport(std::move(input));
    }
}

}  // namespace qmtest
