#pragma once
#include <cstdint>
#include <string>

#include "common/qmoblist.h"
#include "drivers/x10drv/powerlincusbcommand.h"
#include "drivers/x10drv/x10ctlr.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/links/usbport.h"

// The PowerLinc X10 interface on USB, a HID device. It runs its own comm loop: it opens the
// device, sends each queued command as an output report once the interface says it is ready,
// and reads the input reports that carry the power line's traffic, decoded or as raw X10 bits.
class CPowerLincUSBController : public CX10Controller, public CGeneralCommThread, public CQMCritical {
public:
    static constexpr int kTypeId = 3008;
    static constexpr int kVendorId = 0x10BF;
    static constexpr std::uint32_t kReopenMs = 2000;
    static constexpr std::uint32_t kIdleReadMs = 50;
    static constexpr std::uint32_t kIdlePauseMs = 50;
    static constexpr std::uint32_t kReadyDelayMs = 100;
    static constexpr std::uint32_t kReadyReadMs = 250;
    static constexpr std::uint32_t kNotReadyPauseMs = 50;
    static constexpr int kReadyTries = 10;
    static constexpr int kMaxReadyFailures = 10;
    static constexpr int kRawSize = 25;
    static constexpr int kMaxReport = 64;

    explicit CPowerLincUSBController(CSystemComponentDef* def);
    ~CPowerLincUSBController() override;

    void X10AllLightsOn(char house) override;
    void X10AllLightsOff(char house) override;
    void X10PresetDim(char house, int unit, int level) override;
    void X10DimToLevel(char house, int unit, int level) override { X10PresetDim(house, unit, level); }
    void X10On(char house, int unit) override;
    void X10Off(char house, int unit) override;
    void X10Dim(char house, int unit) override;
    void X10Bright(char house, int unit) override;
    void X10StatusRequest(char house, int unit) override;
    void X10ExtendedDim(CX10Device* device, int percent, int steps) override;
    virtual int HasQueuedCommand();
    virtual int SendQueuedCommand();
    // One input report as read, report number first.
    virtual void ProcessReport(const std::uint8_t* report, int n);
    virtual void PauseProcessing();
    virtual void ResumeProcessing();

    int ConnectionType() override { return kOwnCommLoop; }
    void OnComponentIdle() override { PollStatusRequests(); }
    int CommandStackEmpty() { return NQueued() == 0 ? 1 : 0; }
    int NQueued();
    // "device": the device file of the interface, where the house names one.
    int SetSetting(const std::string& name, const std::string& text) override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

protected:
    // The device's own comm loop: open, send the queue, read reports, until shut down.
    int ThreadProcedure() override;

private:
    void Queue(std::uint8_t first, std::uint8_t second);
    void Queue(const std::uint8_t* bytes, int n, int readyCheck);
    void QueueUnitFunction(char house, int unit, char function);
    CPowerLincUSBCommand* TakeCommand();
    void PutBack(CPowerLincUSBCommand* command);
    int ReadyCheck();
    int WriteReport(const std::uint8_t* bytes, int n);
    int ReadReport(std::uint8_t* buffer, std::uint32_t waitMs);
    void CloseDevice(int state);
    int ProcessX10Report(char house, std::uint8_t key);
    void CollectRawBits(const std::uint8_t* report, int n, bool last);
    int OutputLength() const;

    CQMObList m_queue;
    int m_bPaused = 0;
    CUSBPort m_port;
    CUSBCapabilities m_caps;
    int m_nReadyFailures = 0;
    std::uint8_t m_raw[kRawSize] = {};
    int m_nRaw = 0;
    std::int32_t m_nReserved = 0;
};
