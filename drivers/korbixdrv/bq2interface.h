#pragma once
#include <atomic>
#include <cstdint>

#include "drivers/korbixdrv/korbixi.h"

// The serial link to the BQ2 bus converter (interface 59), 57600 8N1: the bus layer's framing on
// the wire, the converter's message types, its firmware check and the start of the bus.
class CBQ2Interface : public CKorbixI {
public:
    static constexpr int kInterfaceId = 59;
    static constexpr std::uint32_t kAssumedVersion = 0x01000000;
    // Converters up to this version are never updated from files.
    static constexpr std::uint32_t kLastFixedVersion = 0x01000202;
    // Above this version the converter confirms no command.
    static constexpr std::uint32_t kLastConfirmingVersion = 0x01000201;
    static constexpr std::uint32_t kListenMs = 1000;
    // Converter message types.
    static constexpr std::uint8_t kPowerOnReport = 0;
    static constexpr std::uint8_t kBusMode = 0;
    static constexpr std::uint8_t kCommandDone = 2;
    static constexpr std::uint8_t kBootLoader = 8;
    // Results of ReadFrame.
    enum { kTimedOut = 0, kBadChecksum = 1, kFrameRead = 2 };

    explicit CBQ2Interface(CDeviceInterfaceDef* def);

    void Connected(int connected) override;
    void Reset() override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    bool SendMessage(CKorbixMsg& message, int flag) override;
    bool ReadMessage(CKorbixMsg& message, std::uint32_t timeoutMs) override;
    bool WaitCommandDone() override;
    bool SetBusMode(int mode) override;
    void HandleMessage(const CKorbixMsg& message, bool queued) override;

    // The blocking receive after a start byte: kFrameRead, kBadChecksum or kTimedOut.
    int ReadFrame(CKorbixMsg& message, std::uint32_t timeoutMs);
    bool WaitForByte(std::uint8_t value, std::uint32_t timeoutMs);
    void TraceMessage(const CKorbixMsg& message);
    bool FirmwareDue() const;

    bool Initialised() const { return m_bInitialised; }
    std::uint32_t ConverterVersion() const { return m_nConverterVersion; }
    std::uint32_t FileVersion() const { return m_nFileVersion; }

private:
    // One byte of a frame, unescaped as the blocking receive does; false when none came in time.
    bool ReadDecoded(std::uint8_t* byte, std::uint32_t timeoutMs);

    std::atomic<bool> m_bInitialised{false};
    std::atomic<std::uint32_t> m_nConverterVersion{0};
    std::uint32_t m_nFileVersion = 0;
    // The file version downloaded since the line opened: a converter that then reports another
    // version is not flashed again and again.
    std::atomic<std::uint32_t> m_nFlashedVersion{0};
};
