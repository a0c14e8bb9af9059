#pragma once
#include <string>

#include "drivers/avswitch/busswitch.h"
#include "varkel/runtime/qmtimer.h"

class CVideoStormInterface;

// A Video Storm CRM or CMX audio matrix, a client of the Video Storm chain. Routes, levels, mutes
// and outputs off go to its unit as commands behind the unit's prefixes; the chain's status
// reports (routes, levels, power) for its unit become the zones' state, except right after the
// driver's own route or level, which the reports may not show yet.
class CVideoStorm : public CBusSwitch {
public:
    static constexpr int kCmdOutputOff = 5036;
    static constexpr int kRouteGuardMs = 3000;
    static constexpr int kVolumeGuardMs = 500;
    // A client whose poll is due now shows this much time since its last one.
    static constexpr int kDueNowMs = 60000;
    // Saved data after this version carries the query cycle.
    static constexpr int kCycleVersion = 294;

    explicit CVideoStorm(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void RegisterEventServer() override;
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    void ClientActivatedZone(CAudioZone*) override { MakePollDue(); }
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int mute) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int NGlobalCommands() override { return IsCMX() ? 2 : 0; }
    CQMString GlobalCommandName(int n) override;
    int ExecuteGlobalCommand(int n) override;

    // One reply line of the chain, without its prefixes (n characters), from unit.
    void ParseReply(const char* line, int n, int unit);

    // The unit the matrix answers as: its controller number (CMX), else 0.
    int Unit() const;
    bool IsCMX() const;
    int QueryCycle() const { return m_nQueryCycle; }
    int UnitPower() const { return m_bUnitPower; }
    CQMTimer& PollTimer() { return m_pollTimer; }
    CQMTimer& RouteTimer() { return m_routeTimer; }
    CQMTimer& VolumeTimer() { return m_volumeTimer; }
    void MakePollDue() { m_pollTimer.SetElapsed(kDueNowMs); }

private:
    CVideoStormInterface* Link() const;
    // Queues the text for this unit (prefixed) or for the chain's first box (not).
    void Queue(const std::string& text, bool prefixed, int timeoutMs, int holdOffMs = 0, int key = -1);
    std::string RouteText(int output, int inputId) const;
    void TurnOutputOff(CAudioZone* zone);
    // The source of the input id, or none (-1).
    int SourceIDOfInput(int inputId) const;
    void ParseRoute(const char* line, int n);
    void ParseVolume(const char* line, int n);
    void ParseCRM88Route(const char* line, int n);

    int m_nType;
    int m_bUnitPower = 1;
    int m_nQueryCycle;
    CQMTimer m_routeTimer;
    CQMTimer m_volumeTimer;
    CQMTimer m_pollTimer;
};
