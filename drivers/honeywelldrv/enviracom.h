#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "varkel/climate/hvacsystem_coolheat.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"

class CEnviracomInterface;
class CHVACSetpoint_CoolHeat;

// One Enviracom thermostat (zone) on the Enviracom interface, its "Thermostat ID" the zone
// instance of its messages. The core's set points, mode, fan and program commands become queued
// messages; the interface's reports are registered, except those that come within 5 s of a local
// change of the same value. The thermostat keeps its own program: the core's week schedule is
// uploaded into it entry by entry, and from the set points it reports the driver tells whether
// it follows that program or holds.
class CEnviracom : public CHVACSystem_CoolHeat, public CBridgeClient {
public:
    static constexpr int kTypeId = 2002;
    static constexpr std::uint32_t kStaleReportMs = 5000;
    static constexpr std::uint32_t kRoomTempMs = 300000;
    static constexpr std::uint32_t kCheckMs = 10000;
    static constexpr std::uint32_t kPendingProgramMs = 1000;
    // Report flags beyond the report kinds.
    static constexpr int kScheduleSent = 0x80;
    static constexpr int kSynchronizing = 0x200;
    static constexpr int kOptionZoneManager = 0x01;
    static constexpr int kDays = 7;
    static constexpr int kPeriods = 4;

    explicit CEnviracom(CSystemComponentDef* def);
    ~CEnviracom() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    void OnModeChanged(int mode) override;
    int KeepsOwnSchedule() const override { return 1; }
    int HVACCommand(int command) override;
    int SetHVACState(int mode) override;
    int SetFanState(int fan) override;
    void ActiveScheduleChanged(int group) override;
    int HeatSetpoint(const CTemp& temp) override;
    int CoolSetpoint(const CTemp& temp) override;
    void Connected(int connected) override;

    // Registration with the checks that follow it.
    void RegisterFanState(int fan);
    void RegisterRoomTemp(const CTemp& temp);
    void RegisterHeatSetpoint(const CTemp& temp);
    void RegisterCoolSetpoint(const CTemp& temp);
    // The period of the program in force now applied, as on a house-mode change.
    void OnPostModeChanged();
    // The core's text of the state, with the upload's mark while schedule entries are pending.
    std::string StateText() const;

    // The interface's side.
    void ApplyReport(int kind, int value);
    CEnviracomInterface* Interface() const;
    int ReportFlags() const { return m_nReportFlags; }
    void SetReportFlag(int flag, bool on);
    int OptionFlags() const { return m_nOptionFlags; }
    int CurrentProgramState() const;
    int PendingProgramState() const { return m_nPendingProgramState; }
    std::uint32_t RoomTempTimerMs() const { return m_roomTempTimer.Elapsed(); }
    void RestartRoomTempTimer() { m_roomTempTimer.Restart(); }
    // The schedule table: whether the entry of a day (0-6) and set point (0-3) is still to be sent.
    int EntryPending(int day, int period) const;
    void SetEntryPending(int day, int period, int pending);
    void SetAllEntriesPending();
    // A whole-degree temperature in this thermostat's scale.
    CTemp Degrees(int value) const;
    int CheckProgramHold();

private:
    void SetPendingProgramState(int state);
    // Today's period in force, when there is a schedule with a program for today.
    bool ProgramSetpointNow(CHVACSetpoint_CoolHeat* setpoint, bool* wrongKind) const;
    void ApplyProgramSetpoint();
    bool Stale(const CQMTimer& timer) const { return timer.Elapsed() < kStaleReportMs; }
    void NameTrace();

    std::atomic<int> m_nReportFlags{0};
    std::atomic<int> m_nRelayBits{0};
    std::atomic<int> m_nPendingProgramState{-1};
    std::atomic<int> m_bApplying{0};
    std::atomic<int> m_nOptionFlags{0x40};
    // The program state this driver last saw, so that a command tells a change from a repeat.
    std::atomic<int> m_nKnownProgramState{0};
    // The whole minutes left of a timed hold when the panels were last told.
    int m_nHoldMinutes = -1;
    std::array<std::array<std::atomic<std::uint8_t>, kPeriods>, kDays> m_pending;
    CQMTimer m_roomTempTimer;
    CQMTimer m_checkTimer;
    CQMTimer m_pendingProgramTimer;
    CQMTimer m_setpointTimer;
    CQMTimer m_fanTimer;
    CQMTimer m_modeTimer;
    // The set points last written to the house data, so that a change is written once.
    CTemp m_writtenHeat;
    CTemp m_writtenCool;
};
