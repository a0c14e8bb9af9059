#pragma once
#include <cstdint>

#include "drivers/x10drv/x10device.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

// The base of every powerline lighting controller: the X10 address model, the twelve X10
// primitives through which every lighting operation becomes power-line traffic (each interface
// overrides them with its own frames), scene batching into house-wide commands, and the receive
// side that turns decoded X10 traffic into device state reports.
class CX10Controller : public CLightDeviceCtlr, public CTraceProducer {
public:
    static constexpr int kMaxLastUnits = 128;

    explicit CX10Controller(CSystemComponentDef* def);
    ~CX10Controller() override = default;

    int ActivateDevice(CLightingDevice* device) override;
    int DeactivateDevice(CLightingDevice* device) override;
    int ToggleDevice(CLightingDevice* device) override;
    int DimDevice(CLightingDevice* device) override;
    int BrightDevice(CLightingDevice* device) override;
    int ActivateDevicePreset(CLightingDevice* device, int n) override;
    // Dimming to a percentage in 31 steps: a Compose dimmer by its level, other dimmers by the
    // interface's extended dim; the state follows at once.
    int DimDeviceTo(CLightingDevice* device, int percent) override;
    int IsDeviceState(CLightingDevice* device, int state, int flag) override;
    void ResetSubDeviceStates() override;
    void GetDeviceGroup(CLightingDevice* device, CQMMSG* msg) override;
    void NotifyConfigChanged(CLightingDevice* device) override;
    void ExecuteSceneComps() override;
    CLightingDevice* CreateDevice(int typeId) override;
    int IncludeInBulk(CLightingDevice* device) override;
    int KeypadControlTargetType() override { return CX10Device::kComposeSwitchDimmer; }

    virtual void X10AllLightsOn(char house);
    virtual void X10AllLightsOff(char house);
    virtual void X10PresetDim(char house, int unit, int level);
    virtual void X10DimToLevel(char house, int unit, int level);
    virtual void X10On(char house, int unit);
    virtual void X10Off(char house, int unit);
    virtual void X10Dim(char, int) {}
    virtual void X10Bright(char, int) {}
    virtual void X10RampDown(char house, int unit) { X10PresetDim(house, unit, 10); }
    virtual void X10RampUp(char house, int unit) { X10PresetDim(house, unit, 11); }
    virtual void X10RampStop(char house, int unit) { X10PresetDim(house, unit, 26); }
    virtual void X10StatusRequest(char, int) {}
    // The extended-code dim of a dimmer (percent 0..100, steps 0..32 of the same level).
    virtual void X10ExtendedDim(CX10Device*, int /*percent*/, int /*steps*/) {}
    // The preset level that selects a keypad's scene n.
    virtual int KeypadPresetLevel(int n) const { return n + 2; }

    // The receive side, for the interfaces.
    void OnX10Function(std::uint8_t function, char house, int unit);
    void ReportUnitState(char house, int unit, int state);
    void ReportHouseState(char house, int state);
    void ReportUnitDimSteps(char house, int unit, int steps);
    // Interfaces that report an address and its function apart remember the addresses here.
    void RememberAddress(char house, int unit);
    void ForgetLastAddressed() { m_nLastUnits = 0; }
    char LastHouse() const { return m_cLastHouse; }
    int NLastUnits() const { return m_nLastUnits; }
    void ApplyToLastAddressed(int state);
    // An on heard for the last addressed units: each X10 dimmer among them is asked its level.
    void ApplyOnAndQueryDimmers();
    // A preset level heard for the last addressed units; a keypad's scene device takes
    // keypadLevel instead. 0 (nothing reported) when no device is at the first unit.
    int ApplyPresetToLastAddressed(int level, int keypadLevel);
    // The level a keypad's scene device reports its buttons as, for a level the interface heard.
    static int KeypadButtonLevel(int level);
    void ApplyDimStepsToLastAddressed(int steps);
    // A raw X10 bit stream as an interface heard it (at most 32 bytes): an extended dim sets the
    // dimmer's level. 1 when every bit pair was sound.
    int DecodeRawX10(const std::uint8_t* bytes, int n);
    int LastUnit(int i) const { return i >= 0 && i < m_nLastUnits ? m_lastUnits[i] : 0; }
    // Sends the status requests that have come due (from the interfaces' idle slot).
    void PollStatusRequests();

    static CX10Device* AsX10(CLightingDevice* device);
    int NX10Devices() const;
    CX10Device* X10Device(int i) const;
    CX10Device* X10DeviceByID(int deviceId) const;
    CX10Device* X10DeviceAt(char house, int unit) const;
    int NX10DevicesOfHouse(char house) const;

    // The controller's trace, named after the type (interfaces that are their own link have a
    // second one in their link part).
    CTraceProducer& Tracer() { return *this; }

protected:
    // The level a dimming step starts from: on counts as full, a dimmer's preset as its level.
    static int StepLevel(CX10Device* device);
    void Assert(int line) const;

private:
    int Switch(CLightingDevice* device, bool on);
    void ApplyState(CX10Device* device, int state);
    void ReceivePreset(char house, int unit, int level);

    char m_cLastHouse = 0;
    std::uint8_t m_lastUnits[kMaxLastUnits] = {};
    int m_nLastUnits = 0;
    CQMTimer m_pollTimer;
};
