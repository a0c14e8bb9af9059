#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "varkel/panels/irrigationschedule.h"
#include "varkel/panels/panelservice.h"
#include "varkel/panels/recordfaults.h"

class CClockService;
class CIrrigationSystem;
class CIrrigationZone;
class CServiceState;

// The house's irrigation controllers as the panels reach them through the client server: the
// controllers, start times and zones with their run times, the seasonal percentages, the status
// and the run, off and manual commands. A change a panel stores is sent to every client. In run
// state 2 each start time that comes on a controller's watering day runs that controller's zones
// one after the other, each for its run time of that start time scaled by the month's
// percentage. Everything runs on the server's thread.
class CIrrigationService : public CPanelService {
public:
    static constexpr int kIrrigationTab = 8;

    CIrrigationService(CServiceState& state, const CClockService& clock) : m_schedule(state), m_clock(clock) {}

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void Tick(std::uint32_t now) override;
    // The irrigation tab, in a house with an irrigation controller.
    std::vector<PanelTab> Tabs() const override;

    const CIrrigationSchedule& Schedule() const { return m_schedule; }

private:
    struct Run {
        int zoneId;
        int seconds;
    };

    static std::vector<CIrrigationSystem*> Controllers();
    static CIrrigationSystem* Controller(int id);
    // The zone with that id and its controller; both null when none has it.
    static std::pair<CIrrigationSystem*, CIrrigationZone*> Zone(int id);
    static void Water(CIrrigationSystem& controller, CIrrigationZone& zone, int seconds);

    void Store(CClientLink& link, CQMMSG& record);
    void StoreRunTimes(CClientLink& link, CQMMSG& record);
    void Command(CClientLink& link, CQMMSG& record);
    void ManualRun(CClientLink& link, CQMMSG& record);
    void Status(CClientLink& link, CQMMSG& record);
    // A record that names nothing or is cut short: traced, and refused (13) where the panel
    // waits for the answer.
    void Bad(CClientLink& link, const CQMMSG& record, const char* why);

    // The start times that came since the last pass, and the next zone of each program.
    void StartPrograms();
    void StartProgram(const IrrigationStartTime& startTime, const platform::SystemTime& today);
    void RunNext();

    CIrrigationSchedule m_schedule;
    const CClockService& m_clock;
    CRecordFaults m_faults{"irrigation"};
    std::map<int, std::deque<Run>> m_runs;  // controller id → the zones still to water
    int m_nDay = -1;
    int m_nMinute = -1;
};
