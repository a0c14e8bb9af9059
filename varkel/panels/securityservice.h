#pragma once
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "varkel/panels/panelservice.h"

class CClientLink;
class CQMMSG;
class CSecPartition;
class CServerClient;

// The house's security systems as the panels reach them through the client server: the security
// tab's partitions with their modes and zones, one partition's definition, its status, a sink
// that watches it (1002 on every change), arming, disarming and bypass, and the zone names. The
// user's code goes to the driver and nowhere else. The core keeps no security history: its
// request is answered with empty lists. Everything runs on the server's thread.
class CSecurityService : public CPanelService {
public:
    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void ClientGone(CServerClient* client) override;
    // The security tab, in a house with a security system.
    std::vector<PanelTab> Tabs() const override;

private:
    void AnswerPartition(CClientLink& link, CQMMSG& record, CSecPartition& partition);
    void Command(CClientLink& link, CQMMSG& record, CSecPartition& partition);
    // A record that names nothing or is cut short: traced once per record id and client, and
    // refused (13) where the panel waits for the answer.
    void Bad(CClientLink& link, const CQMMSG& record, const char* why);

    std::set<std::pair<int, std::int16_t>> m_traced;
};
