#pragma once
#include <cstdint>

#include "drivers/x10drv/insteonproc.h"

// Writes the link record for a group into a device: a free record, or the one that already
// names the group and the PowerLinc, found from the top of device memory down.
class CRegisterPLCProc : public CInsteonProc {
public:
    static constexpr int kTopRecord = 0x0FF8;
    static constexpr int kBottomRecord = 0x0008;
    static constexpr int kRecordSize = 8;

    CRegisterPLCProc(int deviceId, std::uint8_t group, std::uint8_t level)
        : CInsteonProc(deviceId), m_nGroup(group), m_nLevel(level) {}
    int Execute(CInsteonController& controller) override;

protected:
    // The device, while it is still one of the controller's.
    CInsteonDevice* Device(CInsteonController& controller) const;
    std::uint8_t Level() const { return m_nLevel; }

private:
    int PokeRecord(CInsteonController& controller, CInsteonDevice& device, int address);
    int UpdateRecord(CInsteonController& controller, CInsteonDevice& device, int address);

    std::uint8_t m_nGroup;
    std::uint8_t m_nLevel;
};

// Clears a device link record the configuration no longer holds.
class CUnregisterPLCProc : public CRegisterPLCProc {
public:
    CUnregisterPLCProc(int deviceId, std::uint16_t address) : CRegisterPLCProc(deviceId, 0, 0), m_nAddress(address) {}
    int Execute(CInsteonController& controller) override;

private:
    std::uint16_t m_nAddress;
};

// Pokes a new level into a device link record.
class CUpdateLinkProc : public CRegisterPLCProc {
public:
    CUpdateLinkProc(int deviceId, std::uint16_t address, std::uint8_t level)
        : CRegisterPLCProc(deviceId, 0, level), m_nAddress(address) {}
    int Execute(CInsteonController& controller) override;

private:
    std::uint16_t m_nAddress;
};
