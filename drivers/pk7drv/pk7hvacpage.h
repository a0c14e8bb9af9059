#pragma once
#include <vector>

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7hvacquiettime.h"
#include "varkel/house/tablayout.h"
#include "varkel/runtime/objectsink.h"

class CHVACState;
class CHVACSystem;
class CHVACTempCtrlWnd;
class CPK7Button;

// The climate page (page 2): the current thermostat's room temperature, the set points its mode
// uses with their arrows, and buttons that open the fan-mode, system-mode and humidity pages in
// place of the controls. A set point moves on the arrow's release; what the thermostat reports
// is shown after a quiet time. The side keys step through the thermostats with wrap, the middle
// one opens their overview.
class CPK7HVACPage : public CPK7BaseWindow, public CObjectSink {
public:
    enum Command {
        kFanPage = 1000, kModePage = 1001, kHumidityPage = 1002,
        kHeatUp = 1003, kHeatDown = 1004, kCoolUp = 1005, kCoolDown = 1006, kSingleUp = 1007, kSingleDown = 1008
    };
    static constexpr int kOffLine = 5;

    CPK7HVACPage(CPK7Device* device, const CQMRect& rect, int previousId, const CTabLayout& systems);
    ~CPK7HVACPage() override;

    void BuildControls();
    void UpdateFromState(bool redraw);
    void Tick() override;
    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags) override;
    bool OnKeyDown(int code) override;
    bool OnCommand(int id, int down) override;

    CPK7TextWindow* RoomText() const { return m_pRoom; }
    CHVACTempCtrlWnd* HeatControl() const { return m_pHeat; }
    CHVACTempCtrlWnd* CoolControl() const { return m_pCool; }
    CHVACTempCtrlWnd* SingleControl() const { return m_pSingle; }
    const std::vector<CPK7Button*>& Buttons() const { return m_buttons; }
    CPK7Window* SubPage() const { return m_pSubPage; }

private:
    CHVACSystem* System() const;
    void ForgetControls();
    void OpenSubPage(int id);
    void ApplySetpoint(CHVACSystem& system, const CHVACState& state, int id);

    CTabLayout m_systems;
    std::vector<CPK7Button*> m_buttons;
    CPK7TextWindow* m_pRoom = nullptr;
    CHVACTempCtrlWnd* m_pHeat = nullptr;
    CHVACTempCtrlWnd* m_pCool = nullptr;
    CHVACTempCtrlWnd* m_pSingle = nullptr;
    int m_nLastMode = -1;
    CPK7HVACQuietTime m_quiet;
    CPK7Window* m_pSubPage = nullptr;
};
