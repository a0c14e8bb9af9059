#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "varkel/audio/audioserver.h"
#include "varkel/panels/driverworker.h"
#include "varkel/panels/mediafamily.h"
#include "varkel/panels/nottaken.h"
#include "varkel/panels/panelservice.h"
#include "varkel/panels/tunerfamily.h"

class CAudioZone;
class CClientServer;
class CKeypadService;
class CSourceFamily;
class CSystemComponent;

// The house's audio zones as the panels reach them through the client server: the zone
// descriptions of the media tab, a zone's subscription, state and volume, its source and
// commands, the level lists of volume controls, and held volume ramps. A volume control's
// object is its zone: its control ID is the zone's id. The records whose answer depends on the
// zone's current source (its information, track list and commands) go to the family that serves
// the source (sourcefamily.h; tuners and media systems are served here); their pushes to the panels that watch the
// zone follow what the drivers report. Records run on the server's thread; calls that command a
// driver run on the service's worker, in the order they came.
class CAudioZoneService : public CPanelService, public CAudioListener {
public:
    static constexpr std::uint32_t kRampStepMs = 250;
    // A ramp whose start command was not repeated for so long ends by itself.
    static constexpr std::uint32_t kRampLimitMs = 10000;
    static constexpr int kRampStep = 2;
    // Volume controls of one client on one zone that are told of its levels; a page built anew
    // asks with new sinks, and the oldest is dropped.
    static constexpr int kMaxLevelSinksPerClient = 32;

    CAudioZoneService();
    ~CAudioZoneService() override;

    // Adds the service to the server, which it wakes for the drivers' notices.
    void Register(CClientServer& server);
    // A family of sources beside the tuners; it must outlive the service's running.
    void AddFamily(CSourceFamily& family);
    // The family that serves the zone's current source, with the component feeding it; null
    // for a plain input.
    CSourceFamily* FamilyOf(CAudioZone& zone, CSystemComponent** component);
    CDriverWorker& Worker() { return m_worker; }
    // Where the calls into drivers that were not taken are traced.
    CNotTaken& NotTaken() { return m_notTaken; }
    // Who takes the zones' keypad subscriptions (4086 with a third value 1) and their ends.
    void SetKeypadService(CKeypadService* keypads) { m_pKeypads = keypads; }

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void Tick(std::uint32_t now) override;
    bool Ticking() const override { return !m_ramps.empty(); }
    void ClientGone(CServerClient* client) override;
    void Stopped() override;
    // The media tab, in a house with a zone controller.
    std::vector<PanelTab> Tabs() const override;

    void SourceChanged(CSystemComponent* component) override;
    void PresetsChanged(CAudioZone* zone) override;

    int NRamps() const { return static_cast<int>(m_ramps.size()); }

private:
    struct Ramp {
        int zoneId;
        CServerClient* client;
        int direction;  // +1 up, -1 down
        int level;
        std::uint32_t lastStep;
        std::uint32_t lastStart;
    };

    void ZoneCommand(CClientLink& link, CAudioZone* zone, int command, int argument1, int argument2);
    void SetLevel(CClientLink& link, CQMMSG& record);
    void AddLevelSink(CAudioZone* zone, CServerClient* client, std::int16_t sinkId);
    void StartRamp(CAudioZone* zone, CServerClient* client, int direction);
    void EndRamp(CAudioZone* zone, int direction);
    // One step of the ramp; false when it has ended.
    bool Step(Ramp& ramp, CAudioZone* zone, std::uint32_t now);

    // The source's records (zonesourcerecords.cpp): false for another record.
    static std::vector<std::int16_t> SourceRecordIds();
    bool SourceRecord(CClientLink& link, CQMMSG& record);
    void PutSourceInfo(CQMMSG& record, CAudioZone& zone);
    // The pushes of what the drivers reported: the source information to the watchers whose
    // media status push is on, a re-ask of presets, a changed source word.
    void PushSources();
    void PushWhenChanged(CAudioZone& zone, CQMMSG& record, std::map<int, std::vector<std::uint8_t>>& sent);
    void FollowTunerUse();

    CTunerFamily m_tuners;
    CMediaFamily m_media;
    CNotTaken m_notTaken;
    CKeypadService* m_pKeypads = nullptr;
    std::vector<CSourceFamily*> m_families;
    CDriverWorker m_worker;
    std::function<void()> m_wake;
    std::vector<Ramp> m_ramps;
    // Clients whose media status push is on.
    std::set<CServerClient*> m_statusClients;
    // What each zone's watchers were last sent as source information and track list.
    std::map<int, std::vector<std::uint8_t>> m_sentInfo;
    std::map<int, std::vector<std::uint8_t>> m_sentTracks;
    // Tuners some zone listens to, as last seen.
    std::set<int> m_tunersInUse;
    std::mutex m_noticeLock;
    std::set<CAudioZone*> m_presetZones;  // under m_noticeLock
    bool m_bAllPresets = false;           // under m_noticeLock
};
