// A zone volume's road through the controller, in one run, on the real clock, with the gateway,
// the Denon receiver simulator and a panel as programs of their own (the panel is this one):
// (a) a panel's level record sent -> the volume command taken at the simulator's serial line, and
// (b) the receiver's own volume report -> the level list at the panel; the simulator stamps its
// end of each on the real clock that the programs share. Beside them, the reference: a raw round
// trip of a record's bytes over loopback TCP. Then the idle CPU of a gateway process with 64
// subscribed panels and 32 receivers its drivers poll, beside a thread that only wakes as often.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/idleuse.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "drivers/denondrv/sim/denonserialsimulator.h"
#include "platform/socket.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/loopback.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "varkel/panels/clientserver.h"

namespace {

using Steady = std::chrono::steady_clock;

constexpr std::int16_t kLevelSink = 2;
constexpr std::int16_t kZoneSink = 3;
// The driver believes no report of the receiver's for this long after a command of its own.
constexpr int kOwnCommandHoldMs = 600;

// A short record both ways on a loopback TCP pair: what any round trip on this machine costs.
void BM_RawLoopbackRoundTrip(benchmark::State& state) {
    platform::SocketAddress bound;
    const platform::SocketHandle listener = qmtest::OpenLoopbackStream(bound);
    const platform::SocketHandle client = platform::OpenStreamSocket();
    if (!platform::ConnectSocket(client, bound)) return state.SkipWithError("no loopback");
    const platform::SocketHandle peer = qmtest::AcceptWithin(listener, 5000000);  // made non-blocking: set back below
    for (auto socket : {client, peer}) {
        platform::SetSocketNonBlocking(socket, false);
        platform::SetSocketNoDelay(socket, true);
    }
    std::thread echo([&] {
        std::uint8_t bytes[20];
        for (int n; (n = platform::ReceiveOnSocket(peer, bytes, sizeof bytes)) > 0;) platform::SendOnSocket(peer, bytes, n);
    });
    std::uint8_t record[20] = {2, 0, 0x19, 0x10, 12};
    bool lost = false;
    for (auto _ : state) {
        platform::SendOnSocket(client, record, sizeof record);
        int got = 0;
        for (int n = 0; got < static_cast<int>(sizeof record) && (n = platform::ReceiveOnSocket(client, record + got, static_cast<int>(sizeof record) - got)) > 0;)
            got += n;
        if (got != sizeof record) {
            lost = true;
            break;
        }
    }
    platform::ShutdownSocketBoth(client);
    echo.join();
    for (auto socket : {client, peer, listener}) platform::CloseSocketHandle(socket);
    if (lost) state.SkipWithError("lost");
}
BENCHMARK(BM_RawLoopbackRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The first zone of each receiver in the media tab's list.
class ZoneListSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        if (record->MessageID() != 4071) return;
        std::int32_t value = 0, groups = 0, zones = 0, id = 0;
        for (int i = 0; i < 3; ++i) record->GetInt(&value);
        record->GetInt(&groups);
        for (int g = 0; g < groups; ++g) {
            record->GetInt(&value);
            record->GetInt(&value);
            record->GetString();
            record->GetInt(&value);
            record->GetInt(&zones);
            for (int z = 0; z < zones; ++z) {
                record->GetInt(&value);
                record->GetInt(&id);
                if (z == 0) firstZones.push_back(id);
                record->GetString();
                std::int32_t sourceGroups = 0, sources = 0;
                record->GetInt(&value);
                record->GetInt(&value);
                record->GetInt(&sourceGroups);
                for (int s = 0; s < sourceGroups; ++s) {
                    record->GetString();
                    record->GetInt(&sources);
                    for (int i = 0; i < sources; ++i) {
                        record->GetInt(&value);
                        record->GetInt(&value);
                        record->GetString();
                        record->GetString();
                    }
                }
            }
        }
    }
    std::vector<int> firstZones;
};

// The zone's level at the panel, and when the level list that brought it arrived.
class LevelSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        std::int32_t object, count, key, value;
        if (record->MessageID() == 4120 && record->GetInt(&object) && record->GetInt(&count) && record->GetInt(&key) &&
            record->GetInt(&value) && value != level) {
            level = value;
            arrived = Steady::now();
        }
    }
    int level = -1;
    Steady::time_point arrived;
};

// The three programs, started once for the benchmarks that share them.
class Road {
public:
    Road() {
        if (receiver.Pty().empty()) return;
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + receiver.Pty() + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Receiver", "type": 10095, "link": "Denon" } ] })");
        panel.SetKeepAlive(0);
        if (!gateway.Start() || panel.ConnectLocal(gateway.Address(), 0) != 1) return;
        ZoneListSink list;
        list.SetID(kZoneSink);
        panel.AddSink(&list);
        CQMMSG ask(kZoneSink, 4070);
        panel.Send(&ask);
        const bool listed = qmtest::WaitUntil([&] {
            panel.Pump(5);
            return !list.firstZones.empty();
        });
        panel.RemoveSink(&list);
        if (!listed) return;
        zone = list.firstZones.front();
        levels.SetID(kLevelSink);
        panel.AddSink(&levels);
        CQMMSG watch(kLevelSink, 4119);
        watch.PutInt(zone);
        panel.Send(&watch);
        // The driver's start-up queries and their answers settle.
        ready = qmtest::WaitUntil([&] {
            panel.Pump(5);
            return levels.level >= 0;
        }) && PumpFor(1000);
    }
    ~Road() { panel.RemoveSink(&levels); }

    bool PumpFor(int ms) {
        const auto end = Steady::now() + std::chrono::milliseconds(ms);
        while (Steady::now() < end) panel.Pump(5);
        return true;
    }

    // The simulator's stamp of the next line after those already seen that ends with text;
    // 0 while there is none.
    long long Stamp(const std::string& text) {
        const std::string output = receiver.Output();
        for (std::size_t end; (end = output.find('\n', seen)) != std::string::npos;) {
            const std::string line = output.substr(seen, end - seen);
            seen = end + 1;
            if (line.rfind("at ", 0) == 0 && line.size() > text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
                return std::atoll(line.c_str() + 3);
        }
        return 0;
    }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram receiver{root, "denon", QM_DENON_SIMULATOR, {"--on", "--stamps"}};
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_DENON_PLUGIN, "denondrv.so"}}};
    CQMServer panel;
    LevelSink levels;
    int zone = 0;
    bool ready = false;
    std::size_t seen = 0;
};

std::unique_ptr<Road> g_road;

Road& TheRoad() {
    if (!g_road) g_road = std::make_unique<Road>();
    return *g_road;
}

// From a time of ours to one the simulator stamped, or back, in seconds.
double Seconds(long long fromNanoseconds, long long toNanoseconds) { return static_cast<double>(toNanoseconds - fromNanoseconds) / 1e9; }

long long Nanoseconds(Steady::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

// (a) From the panel's level record to the volume command at the receiver's line.
void BM_PanelLevelToReceiverLine(benchmark::State& state) {
    Road& road = TheRoad();
    if (!road.ready) return state.SkipWithError("the road did not come up");
    int volume = 30;
    for (auto _ : state) {
        volume = volume == 30 ? 40 : 30;
        const std::string command = "received pty MV" + std::to_string(volume - 1);
        CQMMSG set(kLevelSink, 4121);
        for (std::int32_t value : {road.zone, 0, volume}) set.PutInt(value);
        const Steady::time_point sent = Steady::now();
        road.panel.Send(&set);
        long long taken = 0;
        if (!qmtest::WaitUntil([&] {
                road.panel.Pump(0);
                return (taken = road.Stamp(command)) != 0;
            }))
            return state.SkipWithError("the command never reached the receiver");
        state.SetIterationTime(Seconds(Nanoseconds(sent), taken));
    }
}
BENCHMARK(BM_PanelLevelToReceiverLine)->UseManualTime()->Unit(benchmark::kMicrosecond);

// (b) From the receiver's own volume report (its remote control) to the level list at the panel.
void BM_ReceiverReportToPanel(benchmark::State& state) {
    Road& road = TheRoad();
    if (!road.ready) return state.SkipWithError("the road did not come up");
    road.PumpFor(kOwnCommandHoldMs);
    int volume = 35;
    for (auto _ : state) {
        volume = volume == 35 ? 45 : 35;
        const std::string line = "pty MV" + std::to_string(volume - 1);
        if (!road.receiver.Remote(line)) return state.SkipWithError("no remote control");
        if (!qmtest::WaitUntil([&] {
                road.panel.Pump(5);
                return road.levels.level == volume;
            }))
            return state.SkipWithError("the report never reached the panel");
        long long given = 0;
        if (!qmtest::WaitUntil([&] { return (given = road.Stamp("remote " + line)) != 0; }))
            return state.SkipWithError("the simulator did not stamp its report");
        state.SetIterationTime(Seconds(given, Nanoseconds(road.levels.arrived)));
    }
}
BENCHMARK(BM_ReceiverReportToPanel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GatewayIdleCpu(benchmark::State& state) {
    g_road.reset();  // its programs would share the machine with the one measured
    constexpr int kReceivers = 32;
    qmtest::TempRoot root;
    std::vector<std::unique_ptr<qmtest::DenonSerialSimulator>> receivers;
    std::string ports, links, components;
    for (int i = 0; i < kReceivers; ++i) {
        receivers.push_back(std::make_unique<qmtest::DenonSerialSimulator>());
        const std::string n = std::to_string(i + 1), sep = i ? ", " : "";
        ports += sep + "\"COM" + n + "\": \"" + receivers.back()->DevicePath() + "\"";
        links += sep + R"({ "name": "Denon )" + n + R"(", "interface": 17, "serial": { "port": "COM)" + n + R"(" } })";
        components += sep + R"({ "name": "Receiver )" + n + R"(", "type": 10095, "link": "Denon )" + n + R"(" })";
    }
    root.WriteFile("house.json", "{ \"ports\": { " + ports + " }, \"links\": [ " + links + " ], \"components\": [ " +
                                     components + " ] }");
    qmtest::GatewayProcess gateway(root, QM_GATEWAY, {{QM_DENON_PLUGIN, "denondrv.so"}});
    if (!gateway.Start()) return state.SkipWithError("no gateway");

    std::vector<std::unique_ptr<CQMServer>> panels;
    for (int i = 0; i < CClientServer::kMaxClients; ++i) {
        panels.push_back(std::make_unique<CQMServer>());
        if (!panels.back()->ConnectLocal(gateway.Address(), 0))
            return state.SkipWithError("no login");
    }
    ZoneListSink list;
    list.SetID(kZoneSink);
    panels[0]->AddSink(&list);
    CQMMSG ask(kZoneSink, 4070);
    panels[0]->Send(&ask);
    if (!qmtest::WaitUntil([&] {
            panels[0]->Pump(5);
            return !list.firstZones.empty();
        }))
        return state.SkipWithError("no zone list");
    panels[0]->RemoveSink(&list);
    for (int i = 0; i < CClientServer::kMaxClients; ++i) {
        const int zone = list.firstZones[static_cast<std::size_t>(i) % list.firstZones.size()];
        for (std::int16_t id : {4086, 4078, 4082}) {
            CQMMSG record(kZoneSink, id);
            record.PutInt(zone);
            if (id == 4086) {
                record.PutInt(kZoneSink);
                record.PutInt(0);
            }
            panels[static_cast<std::size_t>(i)]->Send(&record);
        }
    }
    const auto pump = [&] {
        for (auto& panel : panels) panel->Pump(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    qmbench::MeasureIdle(gateway.Pid(), std::chrono::milliseconds(2000), pump);  // the start-up queries settle
    qmbench::IdleUse use;
    for (auto _ : state) use = qmbench::MeasureIdle(gateway.Pid(), std::chrono::milliseconds(3000), pump);
    state.counters["gateway_cpu_percent"] = use.percent;
    state.counters["gateway_runs_per_s"] = use.runsPerSecond;
    state.counters["bare_wakeups_cpu_percent"] = qmbench::BareWakeUpsPercent(use.runsPerSecond, std::chrono::milliseconds(3000));
    panels.clear();
    gateway.Stop();
}
BENCHMARK(BM_GatewayIdleCpu)->UseRealTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
