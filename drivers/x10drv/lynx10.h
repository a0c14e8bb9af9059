#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/qmoblist.h"
#include "drivers/x10drv/lynx10command.h"
#include "drivers/x10drv/x10ctlr.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

// The LynX-10 power-line interface on a serial port: framed, checksummed packets, each
// acknowledged by the interface before the next goes out. It reports what it hears already
// decoded (addresses, functions with their units, dim counts, presets, extended status) and can
// be asked for a dimmer's level.
class CLynx10Controller : public CX10Controller, public CDeviceInterface, public CQMCritical {
public:
    static constexpr int kTypeId = 3001;
    static constexpr std::uint32_t kAckTimeoutMs = 2001;
    static constexpr int kBufferSize = 512;
    static constexpr int kMaxSequence = 126;
    enum Kind : std::uint8_t { kNak = 0x00, kAck = 0x01, kPacket = 0x10 };

    explicit CLynx10Controller(CSystemComponentDef* def);
    ~CLynx10Controller() override;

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
    void X10StatusRequest(char house, int unit) override;
    virtual void QueryDimmerLevel(char house, int unit);

    void X10ExtendedDim(CX10Device* device, int percent, int steps) override;
    // A keypad's first two scenes are levels 14 and 15.
    int KeypadPresetLevel(int n) const override { return n == 0 ? 14 : n == 1 ? 15 : n; }

    int CanAccept(int typeId) override { return typeId == kTypeId ? 1 : 0; }
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    void OnComponentIdle() override { PollStatusRequests(); }
    int CommandStackEmpty();

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    int WaitingForAck() const { return m_bWaitingForAck; }
    int NSent() const { return m_nSent; }
    int NQueued();

private:
    void Queue(std::initializer_list<std::uint8_t> payload, int deviceId = -1);
    void QueueUnit(std::uint8_t code, char house, int unit);
    int SendFrame(const CLynx10Command& command);
    void HandleFrame(const std::uint8_t* frame, int n);
    void DecodePayload(const std::uint8_t* payload, int n);
    // The payload's parts; each gives the text traced for it.
    std::string DecodeAddressing(const std::uint8_t* payload, int n);
    std::string DecodeSwitch(const std::uint8_t* payload, int n);
    std::string DecodeDimCount(const std::uint8_t* payload, int n);
    std::string DecodeExtended(const std::uint8_t* payload, int n);
    // Whether a packet without units names the house last addressed.
    bool IsLastHouse(char house);

    CQMObList m_queue;
    std::uint8_t m_nSequence = 0;
    int m_bWaitingForAck = 0;
    CQMTimer m_ackTimer;
    int m_nSent = 0;
    std::uint8_t m_buffer[kBufferSize] = {};
    int m_nCount = 0;
    std::int32_t m_nAddress = 0;
};
