#pragma once
#include <atomic>
#include <cstdint>

#include "varkel/climate/hvacsystem_coolheat.h"
#include "varkel/links/bridgeclient.h"

class CRCSInterface;

// One RCS thermostat at its address on an RCS network: 2004 the TR16 (one set point, no run or
// hold control, its program left to the core), 2005 the TR40/TR60 (heat and cool set points, run
// and hold, the outside temperature shown, and the week schedule downloaded into it, which then
// runs it). The core's commands become the network's lines; the interface's parser registers
// what the thermostat reports.
class CRCSTStat : public CHVACSystem_CoolHeat, public CBridgeClient {
public:
    static constexpr int kTR16 = 2004;
    static constexpr int kTR40 = 2005;
    // Polls wait this long after a user command; a mode or run/hold report that contradicts the
    // command is dropped for this long.
    static constexpr std::uint32_t kPollHoldOffMs = 2000;
    static constexpr std::uint32_t kReportHoldOffMs = 6500;
    static constexpr int kMissedRepliesLost = 3;

    explicit CRCSTStat(CSystemComponentDef* def);
    ~CRCSTStat() override;

    int ConnectionType() override { return 1; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnModeChanged(int mode) override;
    int KeepsOwnSchedule() const override { return ComponentType() == kTR40 ? 1 : 0; }
    int HVACCommand(int command) override;
    int SetHVACState(int mode) override;
    int SetFanState(int fan) override;
    void ActiveScheduleChanged(int group) override;
    void RegisterProgramState(int state) override;
    void RegisterEventServer() override;
    int CoolSetpoint(const CTemp& temp) override;
    int HeatSetpoint(const CTemp& temp) override;
    // Whatever the link reports, the thermostat counts as lost until it answers.
    void Connected(int connected) override;

    // 1 without an RCS interface or when its queue is empty.
    int CommandStackEmpty();
    CRCSInterface* RCSInterface() const;
    // The command timer: how long since the last user command (or connection).
    std::uint32_t CommandTimerMs() const;
    void RestartCommandTimer();
    void NoteMissedReply();
    void ClearMissedReplies() { m_nMissedReplies = 0; }
    int MissedReplies() const { return m_nMissedReplies; }
    int ExpectedProgramState() const { return m_nExpectedProgramState; }
    // False for a reported mode that contradicts a mode command still in flight: the answer to a
    // poll sent before the command.
    bool TakesReportedMode(int mode);
    // The HVAC mode of the core's copy set to lost, without a report.
    void SetLost();

private:
    void StartScheduleWrite();
    void NameTrace();

    std::atomic<std::uint32_t> m_nCommandTick;
    std::atomic<int> m_nExpectedProgramState{-1};
    // The mode the last mode command should produce; -1 when none.
    std::atomic<int> m_nExpectedMode{-1};
    std::atomic<int> m_nMissedReplies{0};
    // The program state this driver last saw, so that a command tells a change from a repeat
    // (the core has set the new state before it hands the command on); -1 before any.
    std::atomic<int> m_nKnownProgramState{-1};
};
