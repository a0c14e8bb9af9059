#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "varkel/panels/panelservice.h"

class CClientLink;
class CQMMSG;
class CServerClient;
class CVideoSystem;

// The house's cameras as the panels reach them through the client server: the camera tab's list,
// a video window's or tile's stream of JPEG frames (one at a time: the next goes only after the
// panel acknowledged the last, and a newer one replaces one still waiting), the camera's position,
// its sound for the panel's wave device, and the pan, tilt, zoom, preset and size controls. A
// window is a viewer of its camera from its first request to its stop or its client's end.
// Records run on the server's thread; frames, positions and sound come from the drivers' threads
// and reach only clients that still exist.
class CCameraService : public CPanelService {
public:
    CCameraService();
    ~CCameraService() override;

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void ClientGone(CServerClient* client) override;
    void Stopped() override;
    // The camera tab, in a house with a camera.
    std::vector<PanelTab> Tabs() const override;

    int NViewers() const { return static_cast<int>(m_viewers.size()); }

private:
    class CPanelViewer;
    class CSoundTap;
    using SinkKey = std::pair<CServerClient*, std::int16_t>;

    void StartViewer(CClientLink& link, CQMMSG& record, CVideoSystem& camera);
    void StopViewer(CServerClient* client, std::int16_t sink);
    void StartSound(CClientLink& link, CQMMSG& record, CVideoSystem& camera);
    void StopSound(CVideoSystem& camera, CServerClient* client, std::int16_t sink);
    // Runs the camera operation of a client's control record; false when the record was not one.
    bool Control(CVideoSystem& camera, CQMMSG& record, CServerClient* client);
    // Traced once per client and record id, and left unanswered.
    void Ignore(CClientLink& link, const CQMMSG& record, const char* why);

    std::map<SinkKey, std::unique_ptr<CPanelViewer>> m_viewers;
    std::map<CVideoSystem*, std::unique_ptr<CSoundTap>> m_sound;
    std::set<std::pair<int, std::int16_t>> m_traced;
};
