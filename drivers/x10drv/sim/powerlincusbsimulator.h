#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/simulatedhiddevice.h"

namespace qmtest {

// A PowerLinc USB X10 interface as the computer meets it on the HID bus: 9-byte reports both
// ways, byte 0 the report number. The readiness request (0x20 0x08) is answered with a report
// whose byte 2 has bit 0x04 set while the interface is busy; an X10 command (0x00, house, key)
// and each piece of a raw bit frame (0x18 and seven frame bytes) are taken in. What the test puts
// on the power line is reported decoded (type 0..63, house letter in byte 3, key in byte 4) or as
// raw bits, six to a report (type 0x40, the last 0x41). State is read and changed under Lock().
class PowerLincUsbSimulator : public platform::SimulatedHidDevice {
public:
    static constexpr std::uint16_t kVendorId = 0x10BF;
    static constexpr int kReportLength = 9;

    PowerLincUsbSimulator() : SimulatedHidDevice({kReportLength, kReportLength}) {}

    // A decoded power-line report: the house letter (or a level letter) and the key letter.
    void Hear(char house, char key);
    // Raw X10 bits as the interface heard them.
    void HearRaw(const std::string& bits);

    // Under Lock():
    // Busy answers to the next n readiness requests.
    void SetBusy(int n) { m_nBusy = n; }
    // The X10 commands and raw-frame pieces as hex of the whole report ("00 00 41 41 00 00 00 00 00").
    const std::vector<std::string>& Commands() const { return m_commands; }
    const std::vector<std::string>& RawCommands() const { return m_rawCommands; }
    int NReadyRequests() const { return m_nReadyRequests; }

protected:
    void OnOutputReport(const std::uint8_t* report, std::size_t n) override;

private:
    int m_nBusy = 0;
    int m_nReadyRequests = 0;
    std::vector<std::string> m_commands;
    std::vector<std::string> m_rawCommands;
};

}  // namespace qmtest
