#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "varkel/panels/driverworker.h"
#include "varkel/panels/panelservice.h"
#include "varkel/panels/recordfaults.h"
#include "varkel/panels/servicerequest.h"

class CDVDPlayer;
class CQMMSG;
class CServerClient;

// The house's disc players and changers as the movie libraries reach them, each by its component
// id (the unit of the records): a page's subscription to a unit, its genres, a genre's titles,
// the play state, playing a title and the titles' covers. A changer with a genre list lists a
// genre's discs by their position in its disc list; a changer with one list of loaded discs has
// one genre, named by the player, and titles numbered by slot. Records come from a panel's link
// or an in-process client alike; every call into a player runs on the service's worker, in the
// order the records came, and answers the asking sink. Faults are traced and the record ignored,
// but a cover request, which a page's picture queue waits on, always gets an answer.
class CDiscService : public CPanelService {
public:
    // Covers are asked at most this size; a larger one is answered empty.
    static constexpr int kMaxCoverSide = 1024;

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void ClientGone(CServerClient* client) override;
    void Stopped() override { m_worker.Stop(); }

    // A record from any client: a panel's link or one of the core's own.
    void Handle(CServerClient* client, CQMMSG& record);
    // Waits until every call queued so far has run (tests, the fuzz target and the benchmark).
    void Drain() { m_worker.Drain(); }

private:
    using Request = CServiceRequest;

    void Reply(Request& request, std::int32_t unit, std::int16_t answerId,
               std::function<bool(CDVDPlayer& player, CQMMSG& answer)> fill);
    void Subscribe(Request& request, bool add);
    void Genres(Request& request);
    void Titles(Request& request);
    void Status(Request& request);
    void Select(Request& request);
    void Cover(Request& request);

    CDriverWorker m_worker;
    CRecordFaults m_faults{"discs"};
};
