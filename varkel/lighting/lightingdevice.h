#pragma once
#include <vector>

#include "common/qmstring.h"
#include "varkel/house/idobject.h"
#include "varkel/lighting/lightingaction.h"

class CLightDeviceCtlr;
class CQMFile;

// One load of a lighting controller (a switch, a dimmer, a scene device). Its state is the
// lighting state value: 0 on, 1 off, 100 + n preset n, 150 + p dimmed to p percent, -1 unknown.
class CLightingDevice : public CIDObject {
public:
    static constexpr int kOn = 0;
    static constexpr int kOff = 1;
    static constexpr int kPreset = 100;
    static constexpr int kDimmed = 150;
    static constexpr int kUnknown = -1;

    CLightingDevice(int typeId, CLightDeviceCtlr* controller);
    ~CLightingDevice() override = default;
    CLightingDevice(const CLightingDevice&) = delete;
    CLightingDevice& operator=(const CLightingDevice&) = delete;

    int TypeID() const { return m_nTypeID; }
    // A controller whose own setup says what a load is retypes it.
    void SetTypeID(int typeId) { m_nTypeID = typeId; }
    CLightDeviceCtlr* Controller() const { return m_pController; }
    CQMString Name() const { return m_name; }
    void SetName(const CQMString& name) { m_name = name; }
    // Words whose bits are the core's: flags, options, capabilities.
    int Flags() const { return m_nFlags; }
    void SetFlags(int flags) { m_nFlags = flags; }
    int OptionWord() const { return m_nOptionWord; }
    void SetOptionWord(int word) { m_nOptionWord = word; }
    int Capabilities() const { return m_nCapabilities; }
    void SetCapabilities(int bits) { m_nCapabilities = bits; }
    // A slave follows its master device; a combination device stands for several loads.
    int SlaveOf() const { return m_nSlaveOf; }
    void SetSlaveOf(int deviceId) { m_nSlaveOf = deviceId; }
    int IsCombination() const { return m_bCombination; }
    void SetCombination(int on) { m_bCombination = on ? 1 : 0; }
    // The area the device is placed in (CSystemLayout); 0 for none. Not saved: areas live while
    // the core runs, and the driver places the device again from what it knows of it.
    int AreaID() const { return m_nAreaID; }
    void SetAreaID(int id) { m_nAreaID = id; }

    virtual int ReadData(CQMFile* file, int version);
    virtual int WriteData(CQMFile* file, int version);
    virtual int CanDim() { return 0; }
    // Whether the device goes to a level it is given, and whether it ramps up and down.
    virtual int CanDimTo() { return CanDim(); }
    virtual int CanRamp() { return CanDim(); }
    // What the panels offer for the device and the control it shows by default.
    virtual int CanToggle() { return 1; }
    virtual int CanTurnOn() { return 1; }
    virtual int CanTurnOff() { return 1; }
    virtual int DefaultControlType() { return 0; }
    virtual int CompatibleWithControlType(int type) { return type == DefaultControlType() ? 1 : 0; }
    virtual int NPresets() { return 0; }
    // The number of the device's first preset (a keypad whose scene buttons follow others).
    virtual int StartingPreset() { return 0; }
    // The scene actions the device offers, each with its text: on, off, the dim levels when it
    // dims, then its presets (those LoadPresets lists, else NPresets from StartingPreset).
    virtual void LoadActions(std::vector<CLightingAction>& list);
    // Presets a device lists itself; nonzero when it did.
    virtual int LoadPresets(std::vector<CLightingAction>&) { return 0; }
    // The numeric address, and the text form a user writes ("C_5" for X10); the text setter
    // answers 0 and changes nothing for a text it does not take.
    virtual int DeviceAddress() { return m_nAddress; }
    virtual int SetDeviceAddress(int address);
    virtual CQMString DeviceID();
    virtual int DeviceID(const CQMString& text);
    virtual void QMState(int state) { m_nState = state; }
    virtual int QMState() { return m_nState; }
    virtual CQMString PresetText(int n) { return NumericPresetText(n); }
    CQMString AlphaPresetText(int n);
    CQMString NumericPresetText(int n);
    // What a scene action does, as the configuration client lists it.
    CQMString ActionText(int action);

protected:
    // The dim levels 100 % down to 0 % in tens when the device dims, then its presets.
    void LoadLevelsAndPresets(std::vector<CLightingAction>& list);

private:
    int m_nTypeID;
    CLightDeviceCtlr* m_pController;
    CQMString m_name;
    int m_nState = kOff;
    int m_nFlags = 0;
    int m_nOptionWord = 0;
    int m_nCapabilities = 0;
    int m_nAddress = 0;
    int m_nAreaID = 0;
    int m_nSlaveOf = 0;
    int m_bCombination = 0;
};
