#pragma once
#include <cstdint>
#include <vector>

#include "varkel/panels/panelservice.h"

class CAudioZone;

// The house's audio zones as the panels reach them through the client server: the zone
// descriptions of the media tab, a zone's subscription, state and volume, its source and
// commands, the level lists of volume controls, and held volume ramps. A volume control's
// object is its zone: its control ID is the zone's id. Everything runs on the server's thread;
// what the drivers register reaches the panels from the zones themselves (varkel/audio/audiozone.h).
class CAudioZoneService : public CPanelService {
public:
    static constexpr std::uint32_t kRampStepMs = 250;
    // A ramp whose start command was not repeated for so long ends by itself.
    static constexpr std::uint32_t kRampLimitMs = 10000;
    static constexpr int kRampStep = 2;
    // Volume controls of one client on one zone that are told of its levels; a page built anew
    // asks with new sinks, and the oldest is dropped.
    static constexpr int kMaxLevelSinksPerClient = 32;

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void Tick(std::uint32_t now) override;
    void ClientGone(CServerClient* client) override;
    // The media tab, in a house with a zone controller.
    std::vector<PanelTab> Tabs() const override;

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

    std::vector<Ramp> m_ramps;
};
