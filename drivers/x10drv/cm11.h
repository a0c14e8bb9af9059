#pragma once
#include <cstdint>

#include "common/tsoblist.h"
#include "drivers/x10drv/cm11command.h"
#include "drivers/x10drv/x10ctlr.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/qmtimer.h"

// The X10 CM11 computer interface on a serial port: a controller that is its own link. Each
// transmission is confirmed by the interface echoing its checksum, acknowledged with 0x00 and
// ended by 0x55 once it has gone out on the power line; traffic the interface heard is announced
// with 0x5A and uploaded after 0xC3.
class CCM11 : public CX10Controller, public CDeviceInterface {
public:
    static constexpr int kTypeId = 3015;
    static constexpr std::uint32_t kTransactionTimeoutMs = 2001;
    static constexpr int kMaxRetries = 6;
    static constexpr int kBufferSize = 10;
    enum State { kIdle = 0, kWaitChecksum = 1, kWaitComplete = 2, kReceiving = 3 };

    explicit CCM11(CSystemComponentDef* def);
    ~CCM11() override;

    void X10AllLightsOn(char house) override;
    void X10AllLightsOff(char house) override;
    void X10PresetDim(char house, int unit, int level) override;
    void X10DimToLevel(char house, int unit, int level) override;
    void X10On(char house, int unit) override;
    void X10Off(char house, int unit) override;
    void X10Dim(char house, int unit) override;
    void X10Bright(char house, int unit) override;
    void X10RampDown(char house, int unit) override { X10PresetDim(house, unit, 8); }
    void X10RampUp(char house, int unit) override { X10PresetDim(house, unit, 9); }
    void X10RampStop(char house, int unit) override { X10PresetDim(house, unit, 24); }
    void X10ExtendedDim(CX10Device* device, int percent, int steps) override;

    int CanAccept(int typeId) override { return typeId == kTypeId ? 1 : 0; }
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    int CommandStackEmpty() { return m_queue.IsEmpty(); }

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    int TransactionState() const { return m_nState; }
    int NSent() const { return m_nSent; }
    int NQueued() { return m_queue.GetCount(); }

private:
    void Queue(const CCM11Command& command);
    void QueueAddress(char house, int unit);
    void QueueFunction(char house, int function);
    void QueueUnitFunction(char house, int unit, int function);
    CCM11Command* Head();
    void DropHead();
    // Counts a retry of the head transmission; one that has had them all is dropped.
    void RetryHead();
    void WriteByte(std::uint8_t byte);
    void ReceiveChecksum(std::uint8_t byte);
    void ReceiveIdle(const std::uint8_t* bytes, int n);
    int ReceiveUpload(const std::uint8_t* bytes, int n);
    void HandleUpload();

    CTSObList m_queue;
    int m_nState = kIdle;
    CQMTimer m_transactionTimer;
    int m_nSent = 0;
    std::uint8_t m_buffer[kBufferSize] = {};
    int m_nCount = 0;
    std::int32_t m_nReserved = 0;
};
