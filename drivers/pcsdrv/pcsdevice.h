#pragma once
#include <cstdint>

#include "varkel/lighting/lightingdevice.h"

// One UPB device (or a link id shown as a device) with its copy of the device's 256
// configuration registers: its receive table says which links drive it and to what level.
class CPCSDevice : public CLightingDevice {
public:
    static constexpr int kRegisters = 256;
    static constexpr int kSignatureVersion = 75;
    static constexpr int kNotTakingPart = -1;
    static constexpr int kRoomRegister = 0x20;

    CPCSDevice(int typeId, CLightDeviceCtlr* controller);

    int UnitId() const { return m_nUnitId; }
    std::uint8_t* Registers() { return m_registers; }
    std::uint8_t Register(int r) const { return m_registers[r & 0xFF]; }
    int LastLevel() const { return m_nLastLevel; }
    std::uint32_t Signature() const { return m_nSignature; }
    void SetSignature(std::uint32_t signature) { m_nSignature = signature; }
    std::uint16_t Password() const { return m_nPassword; }
    void SetPassword(std::uint16_t password) { m_nPassword = password; }
    int SpecifiedChannel() const { return m_nChannel; }
    void SetSpecifyChannel(int channel) { m_nChannel = channel; }
    // A level from the network or the controller: 0 is off, above 0 dimmed and remembered.
    void SetLevel(int level);

    // The level of the first receive record that holds the link, or -1.
    int ReceiveLevel(int link) const;
    // This device's say on the link's state, or kNotTakingPart.
    int LinkVerdict(int link);
    // A link activated (on) or deactivated on the network.
    void ApplyLink(int link, bool on);

    // Keypads: the indicator of each button, the links their buttons send, and the indicators a
    // link's activation (on) or deactivation lights or darkens.
    int Led(int button) const { return button >= 0 && button < kButtons ? m_leds[button] : 0; }
    bool ButtonsUseLink(int link) const;
    // Notes the indicators the link's new state changes; a changed one is written to changes[link - 1].
    void NoteIndicatorChanges(int link, int state, std::uint8_t* changes);
    // The room register's text (at most 15 characters, without the blanks around it) places
    // the device in the area of that name, made when the house has none; an empty room changes
    // nothing.
    void SetRoomFromText();

    // The record of a button: its link id, then four command selectors; -1 for other types.
    int ButtonRecord(int button) const;
    // The device's command table of (MDID, two data bytes) entries.
    int CommandTable() const;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int CanDim() override;
    int CanDimTo() override;
    int NPresets() override;
    int StartingPreset() override;
    void LoadActions(std::vector<CLightingAction>& list) override;
    int DeviceAddress() override { return m_nUnitId; }
    int SetDeviceAddress(int address) override;
    CQMString DeviceID() override;
    using CLightingDevice::DeviceID;
    CQMString PresetText(int n) override;

    static constexpr int kButtons = 16;
    static constexpr int kGroupedIndicators = 0x40000000;

private:
    void ApplyIndicators(int link, bool on);
    bool ButtonHoldsLink(int button, int link) const;
    bool IsToggle(int button) const;
    int ReceiveTable() const;
    bool HasLoadRecords() const;

    int m_nUnitId = -1;
    std::uint8_t m_registers[kRegisters] = {};
    std::uint8_t m_leds[kButtons] = {};
    std::uint16_t m_nPassword = 0;
    std::uint32_t m_nSignature = 0xFFFFFFFF;
    int m_nLastLevel = 100;
    int m_nChannel = -1;
};
