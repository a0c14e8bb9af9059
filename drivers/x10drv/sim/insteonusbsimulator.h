#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drivers/x10drv/sim/insteonmodem.h"
#include "platform/simulatedhiddevice.h"

namespace qmtest {

// The PowerLinc V2 INSTEON modem on the HID bus: 9-byte reports both ways, byte 0 the report
// number, byte 1 the count of data bytes (at most 3 from the computer), the data from byte 2. Its
// answers come in reports of three data bytes, the last of each answer with bit 7 of the count
// byte set: nothing more is waiting. The modem is read and changed under Lock().
class InsteonUsbSimulator : public platform::SimulatedHidDevice {
public:
    static constexpr std::uint16_t kVendorId = 0x10BF;
    static constexpr int kReportLength = 9;

    InsteonUsbSimulator() : SimulatedHidDevice({kReportLength, kReportLength}) {}

    InsteonModem& Modem() { return m_modem; }
    // Bytes from the modem's side (device messages), as input reports.
    void Send(const std::string& bytes);
    // The data counts of the output reports, in order.
    const std::vector<int>& Counts() const { return m_counts; }
    void ClearCounts() { m_counts.clear(); }

protected:
    void OnOutputReport(const std::uint8_t* report, std::size_t n) override;

private:
    InsteonModem m_modem;
    std::vector<int> m_counts;
};

}  // namespace qmtest
