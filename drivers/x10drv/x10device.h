#pragma once
#include "varkel/lighting/lightingdevice.h"
#include "varkel/runtime/qmtimer.h"

class CX10Controller;

// A lighting load at an X10 address (house letter A..P, unit 1..16): switches and units here,
// the dimmer and the Compose scene devices derived from it. It keeps the timers with which the
// controllers hold back echoes of their own commands and schedule status requests.
class CX10Device : public CLightingDevice {
public:
    static constexpr int kSwitch = 8000;
    static constexpr int kDimmer = 8001;
    static constexpr int kComposeSwitchDimmer = 8002;
    static constexpr int kComposeMomentary = 8003;
    static constexpr int kComposeOnOff = 8004;
    static constexpr int kComposePanic = 8005;
    static constexpr int kComposeDimmer = 8015;
    static constexpr int kUnit = 8016;
    static bool IsX10Type(int typeId);

    CX10Device(int typeId, CLightDeviceCtlr* controller);

    char House() const { return m_cHouse; }
    int Unit() const { return m_nUnit; }

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int CanDim() override { return m_bDimmable; }
    int NPresets() override { return m_nPresets; }
    int DeviceAddress() override;
    int SetDeviceAddress(int address) override;
    CQMString DeviceID() override;
    int DeviceID(const CQMString& text) override;
    void QMState(int state) override;
    int QMState() override { return CLightingDevice::QMState(); }
    CQMString PresetText(int n) override;
    virtual int IsAppliance() { return TypeID() == kUnit; }
    // A state the power line reported; 1 when it changed the device's state.
    virtual int ApplyReceivedState(CX10Controller* controller, int state);
    // Relative dimming the power line reported (negative: dimmer).
    virtual void ApplyDimSteps(int steps);

    CQMTimer& CommandTimer() { return m_commandTimer; }
    void SetStatusRequest(int on);
    int StatusRequestDue() const { return m_bStatusRequest && m_flagTimer.Elapsed() >= kStatusRequestDelayMs; }
    // The level-query window of the controllers that ask dimmers for their level.
    void MarkLevelQuery() { m_levelQueryTimer.Restart(); }
    void UnmarkLevelQuery() { m_levelQueryTimer.SetElapsed(kLevelQueryMs); }
    int LevelQueryRecent() const { return m_levelQueryTimer.Elapsed() < kLevelQueryMs; }

protected:
    static constexpr std::uint32_t kStatusRequestDelayMs = 2000;
    static constexpr std::uint32_t kLevelQueryMs = 5000;
    static constexpr std::uint32_t kNoRecentCommandMs = 60000;
    // The state written in place, as relative dimming does, leaving the status-request flag.
    void SetStateInPlace(int state) { CLightingDevice::QMState(state); }
    int m_bDimmable = 0;
    int m_nPresets = 0;

private:
    // Takes the device out of the house-wide scenes of its old house and has the controllers
    // holding it add it to those of the new one.
    void MoveHouseScenes();

    char m_cHouse;
    int m_nUnit = 1;
    CQMTimer m_levelQueryTimer;
    CQMTimer m_commandTimer;
    int m_bStatusRequest = 0;
    CQMTimer m_flagTimer;
};
