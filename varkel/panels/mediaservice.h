#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "varkel/panels/panelservice.h"
#include "varkel/panels/recordfaults.h"

class CAudioSystem;
class CAudioZone;
class CAudioZoneService;
class CDriverWorker;
class CServerClient;
struct CServiceRequest;

// The music library, play queue and playlists of a zone's media system as the panels' media
// pages reach them: list sizes and rows of the system's browse lists, a queue entry's details,
// playing and queueing what a row stands for, the queue's edits, the playlists' edits, the genre
// list and the audio services' browse requests. A request names its system by the zone playing
// it or by the source id the zone plays. The zone service serves what the zone's watchers are
// pushed of the system (mediafamily.h). Records are read on the client server's thread; a call
// that may wait on the device (a browse request, an edit) runs on the zone service's worker.
class CMediaService : public CPanelService {
public:
    explicit CMediaService(CAudioZoneService& zones);

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void ClientGone(CServerClient* client) override;

    // The media system that feeds the zone's current source, or null.
    static CAudioSystem* SystemOfZone(int zoneId);
    // The media system that feeds the source (an id of any zone controller), or null.
    static CAudioSystem* SystemOfSource(int sourceId);

private:
    // A job for the worker on the system of that id, looked up again when it runs; with an
    // answer id it answers the request's sender when the job returns true.
    void Later(CServiceRequest& request, int systemId, std::function<bool(CAudioSystem&, CQMMSG*)> job,
               std::int16_t answerId = 0);
    // Traced once per record id and fault; answered 13 where the page waits for an answer.
    void Bad(CClientLink& link, CServiceRequest& request, const char* why, bool refuse = false);

    void List(CClientLink& link, CServiceRequest& request);
    void Row(CClientLink& link, CServiceRequest& request);
    void TrackDetails(CClientLink& link, CServiceRequest& request);
    void Play(CClientLink& link, CServiceRequest& request);
    void Queue(CClientLink& link, CServiceRequest& request);
    void Playlist(CClientLink& link, CServiceRequest& request);
    void SavePlaylist(CClientLink& link, CServiceRequest& request);
    void Genres(CClientLink& link, CServiceRequest& request);
    void Browse(CClientLink& link, CServiceRequest& request);

    CDriverWorker& m_worker;
    CRecordFaults m_faults{"media service"};
};
