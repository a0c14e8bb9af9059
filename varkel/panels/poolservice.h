#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "varkel/panels/panelservice.h"
#include "varkel/runtime/sinkserver.h"

class CClientServer;
class CPoolCircuit;
class CPoolController;

// The house's pool controller as the panels reach it through the client server: its
// configuration and status, the subscriptions to its pushes, the set commands and the programs.
// The panels send controller id 0 in every record: the service answers for the house's first pool
// controller. Its pushes follow what the driver registers: the status (12500) when the status
// table, a circuit or the online flag moved, 12501 when the programs were written, 12503 when a
// circuit's run time changed. Every subscriber is also a sink of the controller's own records
// (the chemistry's 12505). The equipment's records go to the controller's slots: the colour-light
// shows (12556, their progress pushed as 12504 while they run), the chlorinator (12572, 12576),
// the alerts (12582), the pumps (12584, 12586) and the chemistry (12592, 12594). Everything runs
// on the server's thread.
class CPoolService : public CPanelService {
public:
    static constexpr int kPoolTab = 10;

    void Register(CClientServer& server);
    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void Tick(std::uint32_t now) override;
    void ClientGone(CServerClient* client) override;
    // The pool tab, in a house with a pool controller.
    std::vector<PanelTab> Tabs() const override;

private:
    static CPoolController* Controller();
    void Command(CClientLink& link, CQMMSG& record, CPoolController& pool);
    void Programs(CClientLink& link, CQMMSG& record, CPoolController& pool);
    void SetRunTime(CPoolController& pool, CPoolCircuit& circuit, int minutes);
    void Equipment(CClientLink& link, CQMMSG& record, CPoolController& pool);
    // The running colour-light show's progress, once a second until its time is up.
    void LightNotice(CPoolController& pool, std::uint32_t now);
    void Push(std::int16_t id, std::initializer_list<std::int32_t> values = {});
    // A record that names nothing or is cut short: traced once per record id and client, and
    // refused (13) where the panel waits for the answer.
    void Bad(CClientLink& link, const CQMMSG& record, const char* why);

    CSinkServer m_sinks;
    unsigned m_nChanges = 0;
    int m_nScheduleWrites = 0;
    std::map<int, int> m_runTimes;  // circuit id → minutes, as last pushed
    std::set<std::pair<int, std::int16_t>> m_traced;
    int m_nLightCode = -1;  // the show asked for, until its time is up
    bool m_bLightStarted = false;
    std::uint32_t m_nLightStart = 0;
    std::uint32_t m_nLightNotice = 0;
};
