#pragma once
#include "drivers/pk7drv/pk7window.h"
#include "varkel/runtime/objectsink.h"
#include "drivers/pk7drv/pk7hvacquiettime.h"

class CHVACSystem;
class CHVACSystem_HumidStat;
class CHVACTempCtrlWnd;
class CPK7TextWindow;

// The humidity page of the climate page: the humidity the thermostat measures and its humidify
// and dehumidify set points, each with arrows that move it by one percent.
class CPK7HVACHumidityPage : public CPK7Window, public CObjectSink {
public:
    CPK7HVACHumidityPage(CPK7BaseWindow* owner, const CQMRect& rect);
    ~CPK7HVACHumidityPage() override;

    void Update(bool redraw);
    void Tick() override;
    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags) override;
    bool OnCommand(int id, int down) override;

    CPK7TextWindow* HumidityText() const { return m_pHumidity; }
    CHVACTempCtrlWnd* HumidifyControl() const { return m_pHumidify; }
    CHVACTempCtrlWnd* DehumidifyControl() const { return m_pDehumidify; }

private:
    CHVACSystem_HumidStat* HumidStat() const;

    CHVACSystem* m_pSystem;
    CPK7TextWindow* m_pHumidity = nullptr;
    CHVACTempCtrlWnd* m_pHumidify = nullptr;
    CHVACTempCtrlWnd* m_pDehumidify = nullptr;
    CPK7HVACQuietTime m_quiet;
};
