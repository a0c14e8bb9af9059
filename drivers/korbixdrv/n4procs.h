#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "drivers/korbixdrv/memoryproc.h"

class CN4;
class CServerClient;

// The amplifier's conversations on the bus: power packets sent at once, and the transfers of the
// chassis' configuration memory, which hold the bus paused for many seconds and tell the
// configuration clients how far they are.
class CN4Proc : public CKorbixMemoryProc {
public:
    static constexpr std::uint8_t kDeviceCode = 0x13;
    static constexpr int kBusyTolerated = 6;
    static constexpr std::uint8_t kFirstChassis = 116;
    static constexpr int kBlockBytes = kPartBytes;
    static constexpr int kBlockDataAt = kPartDataAt;
    static constexpr std::uint32_t kReplyMs = 30000;
    static constexpr std::uint32_t kPresenceMs = 500;
    static constexpr int kPresenceTries = 5;

    explicit CN4Proc(CN4* owner);
    CN4* Owner() const { return m_pOwner; }

protected:
    // Chassis k's destination byte, or 0 for a chassis the amplifier cannot have.
    static std::uint8_t Destination(int k);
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
