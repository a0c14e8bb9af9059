#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "drivers/carrierdrv/CZII_DataBlock.h"
#include "drivers/infrastructure_drv/devicenetworkmsg.h"

// One ComfortZone II bus frame: destination and source address (each with a zero high byte), the
// data length L, two reserved bytes, the function code, the row's table (16 bits, most
// significant byte first) and row number, the row's bytes, and the CRC-16/ARC of everything
// before it, least significant byte first. L counts the three addressing bytes and the data; a
// frame of L = 1 (the bus's short answers) carries one data byte instead. The controller is
// station 0x14 and talks to the master, station 1.
class CMessageCZII : public CDeviceNetworkMsg {
public:
    enum Function { kAcknowledge = 0x06, kRead = 0x0B, kWrite = 0x0C, kReject = 0x15 };
    static constexpr std::uint8_t kController = 0x14;
    static constexpr std::uint8_t kMaster = 1;
    // Header 8, CRC 2: a frame is L + 10 bytes.
    static constexpr int kFrameOverhead = 10;

    // Takes ownership of the block; no bytes built yet.
    CMessageCZII(int function, CDataBlockCZII* block);
    CMessageCZII(const CMessageCZII& other);
    CMessageCZII& operator=(const CMessageCZII&) = delete;

    CDeviceNetworkMsg* Clone() const override { return new CMessageCZII(*this); }
    // The frame to the master: n + 13 bytes for a block of n data bytes.
    std::uint8_t* Build(int* count) override;

    int Function() const { return m_nFunction; }
    const CDataBlockCZII& Block() const { return *m_pBlock; }

    // The message of one whole received frame; null for a wrong CRC, a length that does not fit
    // the frame, L of 0 or 2, or a row the driver does not know or whose length does not fit it.
    static std::unique_ptr<CMessageCZII> Parse(const std::uint8_t* frame, int length);

private:
    int m_nFunction;
    std::unique_ptr<CDataBlockCZII> m_pBlock;
};

// The CRC-16/ARC of the first length − 2 bytes of a frame of length bytes (its low 8 bits).
std::uint16_t CZIICrc16(const std::uint8_t* bytes, unsigned char length);

// The receive buffer's scan: how many leading bytes to drop so that it begins with a plausible
// frame header, and whether one is there now (false: wait for more bytes, keeping those left).
struct CZIIFrameStart {
    int drop = 0;
    bool found = false;
};
CZIIFrameStart ScanFrameStart(const std::uint8_t* bytes, int count);
// The index of the last byte of the frame at the buffer's start; -1 while it is incomplete.
int FrameEndIndex(const std::uint8_t* bytes, int count);

// The five-character trace text of a function code.
const char* FunctionText(int function);
