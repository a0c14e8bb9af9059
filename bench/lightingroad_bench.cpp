// A scene through the controller's lighting service with 64 panels watching: the virtual lighting
// controller's 64 loads dimmed by one scene, from the 3410 that asks for it to the last 3002 at the
// last panel; beside it the client server's plain record round trip, and the service's comparison
// alone (a driver's notice that changes nothing) with the same 64 panels watching every load.
#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/clientserver.h"
#include "varkel/house/house.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/panels/lightingservice.h"
#include "varkel/panels/panelanswers.h"
#include "varkel/panels/panelfolder.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr int kLoads = 64;
constexpr int kPanels = 64;
constexpr std::int16_t kSink = 2;

// A house of the virtual controller's 64 dimmers in one room, with two scenes dimming them all.
std::string House() {
    std::string devices, low, high;
    for (int i = 0; i < kLoads; ++i) {
        const std::string name = "L" + std::to_string(i), comma = i ? ", " : "";
        devices += comma + R"({ "type": 8001, "name": ")" + name + R"(", "address": ")" + static_cast<char>('A' + i / 16) +
                   "_" + std::to_string(i % 16 + 1) + R"(", "area": "Hall" })";
        low += comma + R"({ "component": "Lights", "device": ")" + name + R"(", "level": 30 })";
        high += comma + R"({ "component": "Lights", "device": ")" + name + R"(", "level": 60 })";
    }
    return R"({ "components": [ { "name": "Lights", "type": 3000, "devices": [ )" + devices +
           R"( ] } ], "scenes": [ { "name": "Low", "area": "Hall", "members": [ )" + low +
           R"( ] }, { "name": "High", "area": "Hall", "members": [ )" + high + " ] } ] }";
}

class CountingSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override { count += record->MessageID() == watched ? 1 : 0; }
    std::int16_t watched = 0;
    std::atomic<long> count{0};
};

struct Panel {
    CQMServer server;
    CountingSink sink;
};

struct Core {
    qmtest::TempRoot root;
    CSystem system;
    bool Build() {
        CHouse house;
        std::string error;
        return system.LoadPlugIn(QM_X10DRV_PLUGIN) && ParseHouse(House(), &house, &error) && system.BuildHouse(house);
    }
    std::vector<int> Loads() {
        std::vector<int> ids;
        for (int i = 0; CLightingDevice* device = system.LightDeviceCtlr(0)->SubDevice(i); ++i) ids.push_back(device->ID());
        return ids;
    }
};

// The gateway's pieces in-process: the core on its threads, the client server with the lighting
// service and the start-up answers, and the panels logged in, every one watching every load.
void BM_LightingSceneToEveryPanel(benchmark::State& state) {
    Core core;
    if (!core.Build()) return state.SkipWithError("no house");
    core.system.Start();
    CLightingService service;
    CClientServer server;
    service.Register(server);
    if (!qmtest::StartOnLoopback(server)) return state.SkipWithError("no port");
    std::vector<std::unique_ptr<Panel>> panels;
    for (int p = 0; p < kPanels; ++p) {
        auto panel = std::make_unique<Panel>();
        if (!qmtest::LogInTo(panel->server, server)) return state.SkipWithError("no login");
        panel->sink.SetID(kSink);
        panel->sink.watched = 3349;
        panel->server.AddSink(&panel->sink);
        for (int id : core.Loads()) {
            CQMMSG watch(kSink, 3344);
            watch.PutInt(id);
            watch.PutInt(kSink);
            panel->server.Send(&watch);
        }
        // Answered after every watch before it: the panel watches every load from then on.
        CQMMSG value(kSink, 3348);
        value.PutInt(core.Loads().back());
        panel->server.Send(&value);
        Panel& ready = *panel;
        if (!qmtest::SpinUntil([&] {
                ready.server.Pump(0);
                return ready.sink.count == 1;
            }))
            return state.SkipWithError("no watch");
        panel->sink.watched = 3002;
        panels.push_back(std::move(panel));
    }
    const int scenes[2] = {CLightingServer::Scene(0)->ID(), CLightingServer::Scene(1)->ID()};
    int turn = 0;
    for (auto _ : state) {
        std::vector<long> targets;
        for (auto& panel : panels) targets.push_back(panel->sink.count + kLoads);
        CQMMSG run(0, 3410);
        run.PutInt(scenes[turn ^= 1]);
        panels[0]->server.Send(&run);
        for (std::size_t p = 0; p < panels.size(); ++p)
            if (!qmtest::SpinUntil([&] {
                    panels[p]->server.Pump(0);
                    return panels[p]->sink.count >= targets[p];
                }))
                return state.SkipWithError("pushes lost");
    }
    for (auto& panel : panels) panel->server.RemoveSink(&panel->sink);
    server.Stop();
    core.system.Stop();
}
BENCHMARK(BM_LightingSceneToEveryPanel)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same client server's plain round trip: one record answered from the start-up answers.
void BM_ClientServerRoundTrip(benchmark::State& state) {
    qmtest::TempRoot root;
    CPanelFolder folder;
    CClientServer server;
    RegisterPanelAnswers(server, folder, "Bench");
    if (!qmtest::StartOnLoopback(server)) return state.SkipWithError("no port");
    Panel panel;
    if (!qmtest::LogInTo(panel.server, server)) return state.SkipWithError("no login");
    panel.sink.SetID(kSink);
    panel.sink.watched = 8268;
    panel.server.AddSink(&panel.sink);
    for (auto _ : state) {
        const long target = panel.sink.count + 1;
        CQMMSG request(kSink, 8267);
        panel.server.Send(&request);
        if (!qmtest::SpinUntil([&] {
                panel.server.Pump(0);
                return panel.sink.count >= target;
            }))
            return state.SkipWithError("no answer");
    }
    panel.server.RemoveSink(&panel.sink);
}
BENCHMARK(BM_ClientServerRoundTrip)->UseRealTime();

// A driver's notice that changes nothing: the comparison of 64 loads watched by 64 panels each.
void BM_LightingNoticeWithoutChange(benchmark::State& state) {
    Core core;
    if (!core.Build()) return state.SkipWithError("no house");
    CLightingService service;
    CLoginAccounts accounts;
    std::vector<std::unique_ptr<CClientLink>> links;
    for (int p = 0; p < kPanels; ++p) {
        links.push_back(std::make_unique<CClientLink>(p + 1, accounts, nullptr, 0));
        CServerHost::AddClient(&links.back()->Client());
        for (int id : core.Loads()) {
            CQMMSG watch(kSink, 3344);
            watch.PutInt(id);
            watch.PutInt(kSink);
            service.Answer(*links.back(), watch);
        }
    }
    CLightingServer::SetListener(&service);
    for (auto _ : state) {
        CLightingServer::UpdateScenes(1);
        service.Tick(0);
    }
    for (auto& link : links) CServerHost::RemoveClient(&link->Client());
}
BENCHMARK(BM_LightingNoticeWithoutChange);

}  // namespace
