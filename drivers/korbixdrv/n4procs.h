#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "drivers/korbixdrv/korbixproc.h"

class CKorbixMsg;
class CN4;
class CServerClient;

// The amplifier's conversations on the bus: power packets sent at once, and the transfers of the
// chassis' configuration memory, which hold the bus paused for many seconds and tell the
// configuration clients how far they are.
class CN4Proc : public CKORBIXProc {
public:
    // Memory commands and the replies' statuses.
    static constexpr std::uint8_t kPresence = 8;
    static constexpr std::uint8_t kDeviceReport = 2;
    static constexpr std::uint8_t kUnlock = 0x55;
    static constexpr std::uint8_t kRead = 0xC0;
    static constexpr std::uint8_t kVerify = 0xC1;
    static constexpr std::uint8_t kWrite = 0xE1;
    static constexpr std::uint8_t kPresent = 1;
    static constexpr std::uint8_t kDeviceCode = 0x13;
    static constexpr std::uint8_t kUnlocked = 1;
    static constexpr std::uint8_t kReadDone = 0xE1;
    static constexpr std::uint8_t kWritten = 3;
    static constexpr std::uint8_t kVerified = 4;
    static constexpr std::uint8_t kRefused = 2;
    static constexpr std::uint8_t kMemoryError = 6;
    static constexpr std::uint8_t kBusy = 7;
    static constexpr int kBusyTolerated = 6;
    static constexpr std::uint8_t kFirstChassis = 116;
    static constexpr std::uint32_t kMemoryStart = 0x20000000;
    static constexpr int kBlockBytes = 128;
    static constexpr int kBlockDataAt = 10;
    static constexpr std::uint32_t kReplyMs = 30000;
    static constexpr std::uint32_t kPresenceMs = 500;
    static constexpr std::uint32_t kReceiveMs = 1000;
    static constexpr int kPresenceTries = 5;

    explicit CN4Proc(CN4* owner) : m_pOwner(owner) {}
    CN4* Owner() const { return m_pOwner; }

    virtual bool SendCommand(CKorbixI* bus, std::uint8_t command, std::uint8_t destination, CKorbixMsg& message, const char* trace,
                             const std::uint8_t* extra, int extraLength);
    virtual bool SendLongFrame(CKorbixI* bus, std::uint8_t command, std::uint8_t destination, const char* trace,
                               const std::uint8_t* data, int length);
    virtual bool WaitReply(CKorbixI* bus, CKorbixMsg& message, std::uint8_t expected, int position, std::uint32_t timeoutMs);

protected:
    // Chassis k's destination byte, or 0 for a chassis the amplifier cannot have.
    static std::uint8_t Destination(int k);
    void Progress(int percent, const CQMString& text, int flag);
    static CQMString Numbered(const char* format, int k);
    // A memory command to chassis k and its reply; false with nothing sent for a bad chassis.
    bool Command(CKorbixI* bus, int k, std::uint8_t command, const char* trace, const std::uint8_t* extra = nullptr, int extraLength = 0);
    // Whether chassis k answers the presence command within five tries.
    bool Locate(CKorbixI* bus, int k);
    // Chassis k's memory into the owner's image k; on failure the error is in error.
    bool ReadChassis(CKorbixI* bus, int k, std::string* error);
    // The power packet for a zone (0-based, or the global address) sent at once, between hold-offs.
    bool SendPower(CKorbixI* bus, std::uint8_t address, std::uint8_t code);

    CN4* m_pOwner;
    CQMString m_error;
    bool m_bFailed = false;
};

class CN4TurnOnProc : public CN4Proc {
public:
    CN4TurnOnProc(CN4* owner, int zone) : CN4Proc(owner), m_nZone(zone) {}
    bool Start(CKorbixI* bus) override;

private:
    int m_nZone;
};

class CN4AllOffProc : public CN4Proc {
public:
    explicit CN4AllOffProc(CN4* owner) : CN4Proc(owner) {}
    bool Start(CKorbixI* bus) override;
};

// Reads every chassis for the configuration clients waiting, each answered on the idle pass.
class CN4ReadE2Memory : public CN4Proc {
public:
    struct Request {
        CServerClient* client;
        std::int16_t sinkId;
        int messageId;
    };

    explicit CN4ReadE2Memory(CN4* owner) : CN4Proc(owner) {}
    void AddRequest(const Request& request) { m_requests.push_back(request); }
    bool Start(CKorbixI* bus) override;
    void Tick(CKorbixI* bus) override;

private:
    std::vector<Request> m_requests;
    std::array<bool, 4> m_read{};
};

// Writes the settings into every chassis' memory and verifies it.
class CN4WriteE2Memory : public CN4Proc {
public:
    explicit CN4WriteE2Memory(CN4* owner) : CN4Proc(owner) {}
    bool Start(CKorbixI* bus) override;
    void Tick(CKorbixI* bus) override;

private:
    // The write of chassis k, steps a to g; false with the step's error.
    bool WriteChassis(CKorbixI* bus, int k, std::string* error);
    void Fail(int k, const std::string& error);
};
