#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "varkel/lighting/lightingdevice.h"

// One link entry of an INSTEON device or group. A device keeps one per group it belongs to
// (key: the group number) with where its link record for that group sits in device memory; a
// group keeps one per member (key: the member's sub-device ID).
struct CInsteonLinkEntry {
    int key = 0;
    std::uint16_t recordAddress = 0;
    std::uint8_t level = 0;
};

// The sub-device of the INSTEON controllers: a physical INSTEON device at its 24-bit address,
// or (type 8078) a group by its number, whose members are other devices of the controller.
class CInsteonDevice : public CLightingDevice {
public:
    static constexpr int kPowerLinc = 8063;
    static constexpr int kControlLinc = 8064;
    static constexpr int kRemoteLinc = 8065;
    static constexpr int kLampLinc = 8066;
    static constexpr int kSwitchLincDimmer = 8067;
    static constexpr int kKeypadLinc = 8068;
    static constexpr int kSwitchLincCompanion = 8069;
    static constexpr int kApplianceLinc = 8070;
    static constexpr int kSwitchLincRelay = 8071;
    static constexpr int kGroup = 8078;
    static constexpr int kToggleLinc = 8079;
    static constexpr int kInLineLinc = 8096;
    static constexpr int kSocketLinc = 8102;
    static bool IsInsteonType(int typeId);

    CInsteonDevice(int typeId, CLightDeviceCtlr* controller);

    bool IsGroup() const { return TypeID() == kGroup; }
    // The INSTEON address, or a group's number.
    int Address() const { return m_nAddress; }
    int AwaitingStatus() const { return m_bAwaitingStatus; }
    void SetAwaitingStatus(int on) { m_bAwaitingStatus = on; }

    // The link entries.
    int LevelFor(int key) const;
    void SetLevelFor(int key, int level);
    void RemoveKey(int key);
    int NEntries() const;
    CInsteonLinkEntry Entry(int i) const;
    std::optional<CInsteonLinkEntry> EntryFor(int key) const;
    // The record address of the entry whose key has this low byte.
    void SetRecordAddress(int keyLowByte, std::uint16_t address);
    void RemoveAllEntries();

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int CanDim() override;
    int NPresets() override { return 0; }
    int StartingPreset() override { return 0; }
    // The core's numeric address: the high and middle bytes above bit 16, the low byte below.
    int DeviceAddress() override;
    int SetDeviceAddress(int value) override;
    // "1A-2B-3C" for a device, the number for a group.
    CQMString DeviceID() override;
    int DeviceID(const CQMString& text) override;

private:
    void Assert(int line) const;

    int m_nAddress = 0;
    mutable std::recursive_mutex m_lock;
    std::vector<CInsteonLinkEntry> m_entries;
    int m_bAwaitingStatus = 0;
};
