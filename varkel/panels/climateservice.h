#pragma once
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "varkel/panels/panelservice.h"

class CClientLink;
class CHVACSystem;
class CQMMSG;
class CServerClient;

// The house's thermostats as the panels reach them through the client server: the climate tab's
// and the whole-house table's lists, a thermostat's configuration, status and commands, its
// schedules and holds, and the climate-history control's head (the history service answers the
// history view). A panel's sink that asks for a thermostat's
// configuration or status watches it (2000); one named by 2028 hears of schedule changes.
// Everything runs on the server's thread; what the drivers register reaches the panels from the
// thermostats themselves (varkel/climate/hvacsystem.h).
class CClimateService : public CPanelService {
public:
    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void ClientGone(CServerClient* client) override;
    // The climate tab, in a house with a thermostat.
    std::vector<PanelTab> Tabs() const override;

private:
    void AnswerThermostat(CClientLink& link, CQMMSG& record, CHVACSystem& thermostat);
    void Command(CClientLink& link, CQMMSG& record, CHVACSystem& thermostat);
    void HumidityCommand(CClientLink& link, const CQMMSG& record, CHVACSystem& thermostat, int percent);
    void SaveSchedules(CClientLink& link, CQMMSG& record, CHVACSystem& thermostat);
    // A record that names nothing or is cut short: traced once per record id and client, and
    // refused (13) where the panel waits for the answer.
    void Bad(CClientLink& link, const CQMMSG& record, const char* why);
    void Watch(CHVACSystem& thermostat, CServerClient* client, std::int16_t sinkId);

    std::set<std::pair<int, std::int16_t>> m_traced;
};
