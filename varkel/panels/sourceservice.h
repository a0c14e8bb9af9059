#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "varkel/panels/panelservice.h"

class CAudioTuner;
class CAudioZone;
class CAudioZoneService;
class CDriverWorker;
class CNotTaken;
class CQMMSG;
class CServerClient;

// The pages a zone's current source shows on the panels, beside the zone service: a tuner's
// presets or the core's favourites, the satellite channel browser, the TV channel pages of a
// keypad's controller, the zone's listen-mode settings and the layouts of disc players with their
// key records. Records are read on the client server's thread; every call into a driver runs on
// the zone service's worker, which answers when the call returns.
class CSourceService : public CPanelService {
public:
    // Genre ids of the satellite browser name their service: XM genres from 1001, Sirius ones
    // from 2001 (4602 does not say which service it asks of).
    static constexpr int kXMGenreBase = 1000;
    static constexpr int kSiriusGenreBase = 2000;

    explicit CSourceService(CAudioZoneService& zones);

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void ClientGone(CServerClient* client) override;

private:
    // One record being answered, read in order; replies go to its sender.
    struct Request {
        CClientLink& link;
        CQMMSG& record;
        std::int16_t id;
        bool Get(std::int32_t* value);
        bool GetInts(std::initializer_list<std::int32_t*> values);
    };

    // A job for the worker; with an answer id it answers the request's sender when it returns true
    // (the server host drops the answer of a client gone meanwhile).
    void Later(Request& request, std::function<bool(CQMMSG* answer)> job, std::int16_t answerId = 0);
    // Traced once per record id and client; answered with fill where the page waits.
    void Bad(Request& request, const char* what, std::int16_t answerId = 0,
             const std::function<void(CQMMSG&)>& fill = nullptr);

    void Presets(Request& request);
    void ListPresets(Request& request, CAudioZone& zone, CAudioTuner& tuner, bool satellite);
    void Favorite(Request& request);
    void Channels(Request& request);
    void TvPage(Request& request);
    void Layout(Request& request);
    void ModeOptions(Request& request);
    void Key(Request& request);

    CAudioZoneService& m_zones;
    CDriverWorker& m_worker;
    CNotTaken& m_notTaken;
    std::set<std::pair<CServerClient*, std::int16_t>> m_traced;
};
