#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "varkel/panels/lightingrooms.h"
#include "varkel/panels/panelservice.h"
#include "varkel/lighting/lightingserver.h"

class CClientLink;
class CClientServer;
class CLightingDevice;
class CQMMSG;
class CServerClient;

// The house's lighting as the panels reach it through the client server: the lighting tab's
// areas and level summaries, loads and keypads (their states, commands and button layouts), the
// layouts of rooms, scenes and the scene editor, and the lighting schedules. What the drivers
// report arrives as a notice on their threads; the server's thread then compares every watched
// device, area, keypad and scene with what it last sent and pushes what changed. Records run on
// the server's thread; no controller is called under a lock of the service's.
class CLightingService : public CPanelService, public CLightingListener {
public:
    // The layout id of the lighting service's layouts (9643).
    static constexpr std::int32_t kLayoutID = 1;

    CLightingService();
    ~CLightingService() override;

    // Adds the service to the server, which it wakes for the drivers' notices; the service must
    // outlive the server's running.
    void Register(CClientServer& server);
    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    // The server's pass: the pushes of what the drivers reported since the last one.
    void Tick(std::uint32_t now) override;
    void ClientGone(CServerClient* client) override;
    // The lighting tab, in a house with a lighting controller.
    std::vector<PanelTab> Tabs() const override;
    // What wakes the server's thread for a notice (Register sets it).
    void SetWake(std::function<void()> wake) { m_wake = std::move(wake); }

    void StatesChanged() override;
    void RampState(int deviceId, int state) override;

private:
    struct Watch {
        CServerClient* client;
        std::int16_t sink;
        int id;
        int kind;  // areas: the kind the tab gave
        bool operator==(const Watch&) const = default;
    };
    // One record being answered, read in order.
    struct Request {
        CClientLink& link;
        CQMMSG& record;
        std::int16_t id;
        bool Get(std::int32_t* value);
        // A reply to the sender: the ints, then what fill adds.
        void Reply(std::int16_t messageId, const std::vector<std::int32_t>& values,
                   const std::function<void(CQMMSG&)>& fill = nullptr);
    };

    void Dispatch(Request& request);
    void TabRecords(Request& request);
    void LoadRecords(Request& request);
    void KeypadRecords(Request& request);
    void SceneRecords(Request& request);
    void ScheduleRecords(Request& request);
    void Operate(Request& request, CLightingDevice* device, int value);
    void OperateScene(int sceneId, int value);
    void SetLevel(Request& request, CLightingDevice* device, int level);
    // Traced once per record id and client; answered 13 where the page waits for a reply.
    void Bad(Request& request, const char* what);
    void NotTaken(Request& request, CLightingDevice* device);

    static void AddWatch(std::vector<Watch>& list, const Watch& watch);
    void Push(const std::vector<Watch>& list, int id, std::int16_t messageId, const std::vector<std::int32_t>& values);
    void Compare();
    std::vector<std::int32_t> ButtonStates(CLightingDevice* keypad);

    std::function<void()> m_wake;
    std::atomic<bool> m_bChanged{false};
    std::mutex m_noticeLock;
    std::vector<std::pair<int, int>> m_ramps;  // device, state; under m_noticeLock

    std::vector<Watch> m_devices, m_levels, m_areas, m_keypads, m_scenes;
    std::map<int, int> m_sentValue;
    std::map<int, lightingrooms::Summary> m_sentSummary;
    std::map<int, std::vector<std::int32_t>> m_sentButtons;
    std::map<int, int> m_sentScene;
    std::set<std::pair<CServerClient*, std::int16_t>> m_traced;
};
