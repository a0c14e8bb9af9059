#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "drivers/korbixdrv/memoryproc.h"
#include "drivers/korbixdrv/w3434f.h"

class CServerClient;

// The matrix units' configuration memory: an output block at 0x20000000 and, 512 bytes on, an
// input block (the unit map). In dual chassis mode one configured unit is two on the bus, whose
// lines are merged on the read and split on the write.
class CW3434Proc : public CKorbixMemoryProc {
public:
    static constexpr std::uint8_t kDeviceCode = 0x0D;
    static constexpr std::uint8_t kFirstUnit = 83;
    static constexpr int kInputBlockAt = 512;
    static constexpr int kBufferBytes = 2048;
    static constexpr int kWriteBytes = 2058;

    explicit CW3434Proc(CW3434F* owner);
    CW3434F* Owner() const { return m_pOwner; }

protected:
    // Unit u's destination, or 0 for a unit the bus cannot have.
    static std::uint8_t Destination(int u);
    bool Command(CKorbixI* bus, int u, std::uint8_t command, const char* trace, const std::vector<std::uint8_t>& extra = {});
    // The error shown with the progress, then a pause.
    void Error(int u, const char* text);
    void Failed(int u);
    void TraceBlock(const char* title, const std::uint8_t* bytes);
    // Presence and device report of unit u, as the read and the write locate it; false with the
    // error shown.
    bool Locate(CKorbixI* bus, int u, const char* locating, const char* reporting, int presenceStep);
    // The unlock, up to three tries when asked; sent is false when a send failed.
    bool Unlock(CKorbixI* bus, int u, int tries, bool* sent);

    CW3434F* m_pOwner;
    CQMString m_error;
    int m_nProgress = 0;
    int m_nProgressStep = 0;
    int m_nPartStep = 0;
    bool m_bFailed = false;
};

// Reads every unit's blocks for the configuration clients waiting (4144 to each on the idle pass).
class CW3434ReadE2Memory : public CW3434Proc {
public:
    struct Request {
        CServerClient* client;
        std::int16_t sinkId;
    };

    explicit CW3434ReadE2Memory(CW3434F* owner) : CW3434Proc(owner) {}
    void AddRequest(const Request& request) { m_requests.push_back(request); }
    bool Start(CKorbixI* bus) override;
    void Tick(CKorbixI* bus) override;

    // What the read collected: the unit map and one output block per configured unit.
    const CW3434F::Block& Map() const { return m_map; }
    const std::vector<CW3434F::Block>& UnitBuffers() const { return m_units; }

private:
    // Block b (0 output, 2 input) of unit u, s bytes, into the buffer.
    bool ReadUnit(CKorbixI* bus, int u, int b, int s);

    std::vector<Request> m_requests;
    CW3434F::Block m_map{};
    std::vector<CW3434F::Block> m_units;
    std::array<std::uint8_t, kBufferBytes> m_buffer{};
};

// Writes the component's images and map into every unit and verifies them.
class CW3434WriteE2Memory : public CW3434Proc {
public:
    explicit CW3434WriteE2Memory(CW3434F* owner) : CW3434Proc(owner) {}
    bool Start(CKorbixI* bus) override;
    void Tick(CKorbixI* bus) override;

    // The 2058 bytes written to unit u: the header, the output block at 0, the input block at 512.
    std::vector<std::uint8_t> WriteImage(int u) const;

private:
    bool WriteUnit(CKorbixI* bus, int u);
};
