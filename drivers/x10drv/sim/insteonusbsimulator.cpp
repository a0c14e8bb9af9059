/*
 * Joins the modem's plain byte stream to HID reports. The data of an output report goes straight
 * into the modem, and its answer returns within the same call through Send, which tests also use
 * for device messages.
 */
#include "drivers/x10drv/sim/insteonusbsimulator.h"

#include <algorithm>

namespace qmtest {

namespace {

constexpr std::size_t kDataBytes = 3;
constexpr std::uint8_t kNothingMore = 0x80;

}  // namespace

void InsteonUsbSimulator::Send(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += kDataBytes) {
        const std::size_t count = std::min(kDataBytes, bytes.size() - at);
        const bool last = at + count >= bytes.size();
        std::vector<std::uint8_t> report(kReportLength, 0);
        // Seven bytes leave as counts 0x03, 0x03 and 0x81; an empty string sends no report.
        report[1] = static_cast<std::uint8_t>(count | (last ? kNothingMore : 0));
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, report.begin() + 2);
        SendInputReport(std::move(report));
    }
}

void InsteonUsbSimulator::OnOutputReport(const std::uint8_t* report, std::size_t n) {
    if (n < 2) return;
    // Clamped to what arrived, so a short report is never read past its end.
    const std::size_t count = std::min<std::size_t>(report[1] & 0x07, n - 2);
    m_counts.push_back(static_cast<int>(count));
    const std::string answer = m_modem.Take(std::string(report + 2, report + 2 + count));
    if (!answer.empty()) Send(answer);
}

}  // namespace qmtest
