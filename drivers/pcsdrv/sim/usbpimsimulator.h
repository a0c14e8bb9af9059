#pragma once
#include <cstdint>
#include <string>

#include "drivers/pcsdrv/sim/pimsimulator.h"
#include "platform/simulatedhiddevice.h"

namespace qmtest {

// The PIM on USB as the computer meets it on the HID bus: 9-byte reports both ways, byte 0 the
// report number. Each output report 0x31 carries one byte of the serial PIM's text; what the PIM
// answers comes back up to seven bytes a report, their count in the low 3 bits of byte 1
// (0x30 | count). Behind it the same PIM and powerline as on the serial line (Pim(), read and
// changed under its Lock()).
class UsbPimSimulator : public platform::SimulatedHidDevice {
public:
    static constexpr std::uint16_t kVendorId = 1204;
    static constexpr int kReportLength = 9;

    UsbPimSimulator() : SimulatedHidDevice({kReportLength, kReportLength}) {}
    PimSimulator& Pim() { return m_pim; }

    // Under Lock(): the output reports taken, and the bytes they carried.
    int NOutputReports() const { return m_nReports; }
    const std::string& Bytes() const { return m_bytes; }
    // Whether every output report was 00 31 byte and six zeros.
    bool AllReportsWellFormed() const { return m_bWellFormed; }

protected:
    void OnOutputReport(const std::uint8_t* report, std::size_t n) override;

private:
    PimSimulator m_pim;
    int m_nReports = 0;
    std::string m_bytes;
    bool m_bWellFormed = true;
};

}  // namespace qmtest
