#pragma once
#include <cstdint>

#include "common/qmoblist.h"
#include "drivers/x10drv/powerlinccommand.h"
#include "drivers/x10drv/x10ctlr.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

// The PowerLinc II X10 interface on a serial port. Every command is preceded by a ready request
// (0x02) that the interface grants with 0x06 or refuses with 0x15; what it hears on the power
// line arrives as CR-terminated lines, decoded ("x" lines) or as raw X10 bit frames ("e" lines).
class CPowerLincController : public CX10Controller, public CDeviceInterface, public CQMCritical {
public:
    static constexpr int kTypeId = 3006;
    static constexpr std::uint32_t kReadyTimeoutMs = 101;
    static constexpr std::uint32_t kResponseTimeoutMs = 5001;
    static constexpr int kLineSize = 256;

    explicit CPowerLincController(CSystemComponentDef* def);
    ~CPowerLincController() override;

    void X10AllLightsOn(char house) override;
    void X10AllLightsOff(char house) override;
    void X10PresetDim(char house, int unit, int level) override;
    void X10DimToLevel(char house, int unit, int level) override { X10PresetDim(house, unit, level); }
    void X10On(char house, int unit) override;
    void X10Off(char house, int unit) override;
    void X10Dim(char house, int unit) override;
    void X10Bright(char house, int unit) override;
    void X10RampDown(char house, int unit) override { X10PresetDim(house, unit, 14); }
    void X10RampUp(char house, int unit) override { X10PresetDim(house, unit, 15); }
    void X10RampStop(char house, int unit) override { X10PresetDim(house, unit, 26); }
    void X10StatusRequest(char house, int unit) override;
    void X10ExtendedDim(CX10Device* device, int percent, int steps) override;
    virtual int SendQueuedCommand();
    virtual void PauseProcessing();
    virtual void ResumeProcessing();

    int CanAccept(int typeId) override { return typeId == kTypeId ? 1 : 0; }
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    void OnComponentIdle() override { PollStatusRequests(); }
    int CommandStackEmpty() { return NQueued() == 0 ? 1 : 0; }
    int NQueued();

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    int WaitingForReady() const { return m_bWaitingForReady; }
    int WaitingForResponse() const { return m_bWaitingForResponse; }

private:
    void Queue(const std::uint8_t* bytes, int n);
    void QueueFrame(std::uint8_t house, std::uint8_t key, std::uint8_t command);
    void QueueUnitFunction(char house, int unit, int function);
    void HandleLine(const std::uint8_t* line, int n);
    void HandleX10Line(const std::uint8_t* line, int n);
    void HandleFunction(char house, std::uint8_t function, std::uint8_t levelByte);

    CQMObList m_queue;
    int m_bPaused = 0;
    int m_bWaitingForReady = 0;
    int m_bWaitingForResponse = 0;
    CQMTimer m_handshakeTimer;
    std::uint8_t m_line[kLineSize] = {};
    int m_nCount = 0;
    std::int32_t m_nAddress = 0;
};
