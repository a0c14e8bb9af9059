#pragma once

class CAudioZone;
class CQMMSG;
class CSystemComponent;

// The part of the panels' services that serves one family of sources (tuners, disc players,
// keypads, media systems): the zone service hands it the records of a zone whose answer depends
// on the zone's current source, with the component that feeds that source. A family is added to
// the zone service (CAudioZoneService::AddFamily) and lives as long as it does; its calls run on
// the client server's thread.
class CSourceFamily {
public:
    virtual ~CSourceFamily() = default;

    // The family serves the component.
    virtual bool Serves(CSystemComponent& component) = 0;
    // The source information of the zone's current source (4327, and its push 4002).
    virtual void PutSourceInfo(CQMMSG& record, CAudioZone& zone, CSystemComponent& component) = 0;
    // The zone's track list (4315, and its push 4003); by default none.
    virtual void PutTrackList(CQMMSG& record, CAudioZone& zone, CSystemComponent& component);
    // The source information is pushed when it changes (compared at every pass of the server).
    virtual bool PushesSourceInfo() { return true; }
};
