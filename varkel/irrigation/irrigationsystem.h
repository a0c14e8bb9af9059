#pragma once
#include <atomic>
#include <memory>
#include <vector>

#include "common/qmstring.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/irrigation/irrigationzone.h"
#include "varkel/runtime/qmtimer.h"

// The base of every irrigation controller: its zones, the run state the driver reports, the mode
// it keeps across restarts, the timed state and the watering days the panels set. Zones whose run
// time is up are switched off at the idle pass. Every register call is recorded in the call log.
class CIrrigationSystem : public CSystemComponent {
public:
    // Run states: the device does not answer, off, running its programs, manual (timed).
    enum ERunState { kNotAnswering = 0, kOff = 1, kAuto = 2, kTimed = 3 };
    // Mode 1, every day of the week.
    static constexpr int kEveryDay = 0x7F0001;

    explicit CIrrigationSystem(CSystemComponentDef* def) : CSystemComponent(def) {}

    virtual void RegisterRunState(int state);
    virtual void RegisterZoneState(CIrrigationZone* zone, int state);
    int RunState() const { return m_nRunState; }
    static bool IsSetState(int state) { return state >= kOff && state <= kTimed; }

    // The zones, in the order they were added; their list does not change while the house runs.
    CIrrigationZone* AddNewZone(const CQMString& name, int ctlrId);
    int NZones() const { return static_cast<int>(m_zones.size()); }
    CIrrigationZone* Zone(int index) const;
    CIrrigationZone* ZoneByCtlrID(int ctlrId) const;
    CIrrigationZone* ZoneByID(int id) const;
    CIrrigationZone* ZoneByName(const CQMString& name) const;

    // The drivers' slots; the base only keeps the state.
    virtual void SetSystemOff() {}
    virtual void SetSystemAuto() {}
    virtual void SetTimedRunState(int, int) {}
    virtual int SetZoneState(CIrrigationZone*, int) { return 0; }
    virtual int MaxZones() { return 0; }

    // The run state 1-3 kept with the saved data: WriteMode keeps the present one, ReadMode
    // registers and remembers the kept one and answers it (0, changing nothing, when none was kept).
    void WriteMode();
    int ReadMode();
    // The run state to restore when the device answers again.
    int RememberedRunState() const { return m_nRemembered; }

    int WateringDays() const { return m_nWateringDays; }
    void SetWateringDays(int code) { m_nWateringDays = code; }
    // A text the driver shows its installer.
    CQMString Warning() const { return m_strWarning; }
    void SetWarning(const CQMString& text) { m_strWarning = text; }
    int TimedValue() const { return m_nTimedValue; }
    int TimedDurationMs() const { return m_nTimedDurationMs; }

    // The base data: the component's, then the mode, the watering days and the zones.
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;

protected:
    // The drivers start remembering their own state.
    void SetRememberedRunState(int state) { m_nRemembered = state; }
    // A state the user set: registered, remembered and kept.
    void SetRunState(int state);
    // The timed state for that long, with its value.
    void StartTimedState(int value, int seconds);

    // The timed state: its value, since when and for how long.
    int m_nTimedValue = 0;
    CQMTimer m_timedTimer;
    int m_nTimedDurationMs = 0;

private:
    std::atomic<int> m_nRunState = kNotAnswering;
    std::atomic<int> m_nMode = kNotAnswering;
    std::atomic<int> m_nRemembered = kAuto;
    std::atomic<int> m_nWateringDays = kEveryDay;
    CQMString m_strWarning;
    std::vector<std::unique_ptr<CIrrigationZone>> m_zones;
};
