#pragma once
#include <cstdint>
#include <string>

#include "drivers/x10drv/insteon.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/usbport.h"

// The INSTEON controller for a PowerLinc attached by USB, a HID device: every protocol,
// procedure and database rule of the serial controller, over reports of at most three data
// bytes. It runs its own comm loop, which opens the device, reads its input and runs the
// procedures.
class CInsteonUSBController : public CInsteonController, public CGeneralCommThread {
public:
    static constexpr int kTypeId = 3020;
    static constexpr int kVendorId = 0x10BF;
    static constexpr int kMaxReport = 32;
    static constexpr int kMaxDataBytes = 3;
    static constexpr std::uint32_t kReopenMs = 2000;
    static constexpr std::uint32_t kReadWaitMs = 50;
    static constexpr std::uint32_t kLoopPauseMs = 50;
    static constexpr std::uint32_t kDrainMs = 500;
    static constexpr std::uint32_t kDrainPauseMs = 25;

    explicit CInsteonUSBController(CSystemComponentDef* def);
    ~CInsteonUSBController() override;

    int ConnectionType() override { return kOwnCommLoop; }
    int SendBytes(const std::uint8_t* bytes, int n) override;
    int ReadFrame(std::uint8_t* buffer, int* length, std::uint32_t timeoutMs) override;
    // One input report into buffer (the input-report length, at most 32 bytes): its length, 0
    // when none came, -1 when the read failed.
    int ReadReport(std::uint8_t* buffer, std::uint32_t waitMs);
    // "device": the device file of the PowerLinc, where the house names one.
    int SetSetting(const std::string& name, const std::string& text) override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

protected:
    int ThreadProcedure() override;

private:
    // The data bytes of an input report into the frame assembler; 1 when the report ends a
    // pre-send drain (bit 7 of its count byte).
    int TakeReport(const std::uint8_t* report, int n, int assertLine);
    void Drain();
    void CloseDevice(int state);

    CUSBPort m_port;
    CUSBCapabilities m_caps;
};
