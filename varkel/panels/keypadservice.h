#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "varkel/panels/driverworker.h"
#include "varkel/panels/panelservice.h"
#include "varkel/panels/recordfaults.h"
#include "varkel/panels/servicerequest.h"

class CAudioZone;
class CQMMSG;
class CServerClient;

// The keypad pages the multi-room systems build, as the panels' live layout panels, keypad lists
// and z-buttons reach them. A keypad component's page: a sink's subscription (4720, 4722), its
// page or text (4724 → 4725, filled by the keypad; its own pushes follow), its list (4634 → 4635,
// 4636, 4638) and its buttons (4728, 4732). A zone's keypad page (the zone's keypad control list):
// a client becomes the zone's keypad client (4447, and 4086 with a third value 1, through the zone
// service), is pushed the page (4448) whenever the controller rebuilds it, and its rows' codes
// (4726) go to the zone controller for the zone of its newest keypad subscription. Records come
// from a panel's link or an in-process client alike; calls into drivers run on the service's
// worker, in the order the records came. Faults are traced and the record ignored.
class CKeypadService : public CPanelService {
public:
    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void ClientGone(CServerClient* client) override;
    void Stopped() override { m_worker.Stop(); }

    // A record from any client: a panel's link or one of the core's own.
    void Handle(CServerClient* client, CQMMSG& record);
    // A zone's keypad subscription of a sink and its end (4086 with a 1, 4088: the zone service's).
    void WatchZone(CServerClient* client, CAudioZone& zone, std::int16_t sink);
    void LeaveZone(CServerClient* client, CAudioZone& zone, std::int16_t sink);
    // Waits until every call queued so far has run (tests and the fuzz target).
    void Drain() { m_worker.Drain(); }

private:
    using Request = CServiceRequest;

    void Subscribe(Request& request, bool add);
    void Page(Request& request);
    void List(Request& request);
    void Custom(Request& request);
    void ZonePage(Request& request);
    void ZoneCode(Request& request);
    // The controller hears that the zone's keypad clients changed.
    void ClientsChanged(CAudioZone& zone);

    CDriverWorker m_worker;
    CRecordFaults m_faults{"keypads"};
    std::mutex m_lock;
    // Each client's newest keypad subscription: the zone its rows' codes go to.
    std::map<CServerClient*, int> m_newestZone;  // under m_lock
};
