#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"
#include "drivers/korbixdrv/korbixproc.h"

class CKorbixI;
class CKorbixMsg;
class CTraceProducer;

// The memory conversation with a unit on the bus, which the amplifier and the matrix hold alike:
// a command message and its reply, or the long frame of a memory write. The units differ only in
// the peer's settings: the send flag, the destinations a reply may come from, how many busy
// replies are borne and whether every wait leaves its reply in the trace.
class CKorbixMemoryProc : public CKORBIXProc {
public:
    struct Peer {
        int sendFlag;
        std::uint8_t firstDestination;
        int destinations;
        int busyTolerated;
        bool traceEveryWait;
    };
    // Memory commands and the replies' statuses.
    static constexpr std::uint8_t kPresence = 8;
    static constexpr std::uint8_t kDeviceReport = 2;
    static constexpr std::uint8_t kUnlock = 0x55;
    static constexpr std::uint8_t kRead = 0xC0;
    static constexpr std::uint8_t kVerify = 0xC1;
    static constexpr std::uint8_t kWrite = 0xE1;
    static constexpr std::uint8_t kPresent = 1;
    static constexpr std::uint8_t kUnlocked = 1;
    static constexpr std::uint8_t kReadDone = 0xE1;
    static constexpr std::uint8_t kWritten = 3;
    static constexpr std::uint8_t kVerified = 4;
    static constexpr std::uint8_t kRefused = 2;
    static constexpr std::uint8_t kMemoryError = 6;
    static constexpr std::uint8_t kBusy = 7;
    static constexpr std::uint32_t kReceiveMs = 1000;
    // The memory: read in parts, each in a reply from its byte 10.
    static constexpr std::uint32_t kMemoryStart = 0x20000000;
    static constexpr int kPartBytes = 128;
    static constexpr int kPartDataAt = 10;

    CKorbixMemoryProc(CTraceProducer* tracer, const Peer& peer) : m_pTracer(tracer), m_peer(peer) {}

    virtual bool SendCommand(CKorbixI* bus, std::uint8_t command, std::uint8_t destination, CKorbixMsg& message, const char* trace,
                             const std::uint8_t* extra, int extraLength);
    virtual bool SendLongFrame(CKorbixI* bus, std::uint8_t command, std::uint8_t destination, const char* trace,
                               const std::uint8_t* data, int length);
    virtual bool WaitReply(CKorbixI* bus, CKorbixMsg& message, std::uint8_t expected, int position, std::uint32_t timeoutMs);

protected:
    static void Progress(int percent, const CQMString& text, int flag);
    // The format with k + 1.
    static CQMString Numbered(const char* format, int k);
    static void PushAddress(std::vector<std::uint8_t>& bytes, std::uint32_t address);
    // Byte 15 of every 16-byte line makes the line's sum 0.
    static void SealLines(std::uint8_t* bytes, int length);

private:
    bool WaitOnce(CKorbixI* bus, CKorbixMsg& message, std::uint8_t expected, int position, std::uint32_t timeoutMs);

    CTraceProducer* m_pTracer;
    Peer m_peer;
};
