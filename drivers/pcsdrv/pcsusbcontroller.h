#pragma once
#include <cstdint>
#include <vector>

#include "drivers/pcsdrv/pcscontroller.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/usbport.h"

// The PIM on USB, a HID device: the serial controller's lighting logic, queues and procedures,
// with each frame byte sent as an output report and the PIM's text read from input reports. It
// runs its own comm loop.
class CPCSUSBController : public CPCSController, public CGeneralCommThread {
public:
    static constexpr int kVendorId = 1204;
    static constexpr int kReportLength = 9;
    static constexpr std::uint8_t kOutputReport = 0x31;
    static constexpr std::uint32_t kReopenMs = 2000;
    static constexpr std::uint32_t kReportWaitMs = 50;

    explicit CPCSUSBController(CSystemComponentDef* def);
    ~CPCSUSBController() override;

    int ConnectionType() override { return kOwnCommLoop; }
    int HasPort() override { return m_port.IsOpen(); }
    int WritePort(const std::uint8_t* bytes, int n) override;
    int ReadPort(std::uint8_t* bytes, int room, bool first) override;
    // "device": the device file of the PIM, where the house names one.
    int SetSetting(const std::string& name, const std::string& value) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    // The PIM's bytes an input report carries (report number first): the count in the low 3 bits
    // of byte 1, the bytes from byte 2. None when the count claims more than the report holds.
    static std::vector<std::uint8_t> ReportBytes(const std::uint8_t* report, int n);

protected:
    int ThreadProcedure() override;

private:
    // One input report's PIM bytes into bytes (at most room); 0 when none came.
    int ReadInputReport(std::uint8_t* bytes, int room);

    CUSBPort m_port;
    CUSBCapabilities m_caps;
};
