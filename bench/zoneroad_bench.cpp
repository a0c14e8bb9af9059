// A zone volume's road through the controller: a panel's level record in, the volume command at
// the Denon receiver simulator, its report back through the driver and the level list out;
// beside it, in the same run, a raw round trip of a record's bytes over loopback TCP. Then the
// idle CPU of a gateway process with 64 subscribed panels and 32 receivers its drivers poll.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "drivers/denondrv/sim/denonserialsimulator.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/loopback.h"
#include "tests/support/loopbackclientserver.h"
#include "bench/denonhouse.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/house/house.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kLevelSink = 2;
constexpr std::int16_t kZoneSink = 3;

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
BENCHMARK(BM_RawLoopbackRoundTrip)->UseRealTime();

class LevelSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        std::int32_t object, count, key, value;
        if (record->MessageID() == 4120 && record->GetInt(&object) && record->GetInt(&count) && record->GetInt(&key) &&
            record->GetInt(&value))
            level = value;
    }
    int level = -1;
};

// The core on its own threads with the Denon plug-in, the receiver simulator on its serial line,
// the client server with the zone service, and a panel logged in to it.
void BM_ZoneVolumeRoundTrip(benchmark::State& state) {
    qmtest::TempRoot root;
    platform::FakeClock clock;  // releases the simulator's delayed reports at once, below
    qmtest::DenonSerialSimulator receiver;
    // The driver believes no report for 500 ms after its own command; the receiver answers later.
    receiver.SetAnswerDelay(501);
    CSystem system;
    CHouse house;
    if (!BuildDenonHouse(system, receiver.DevicePath(), house))
        return state.SkipWithError("no house");
    system.Start();
    receiver.RemoteControl("PWON");
    CAudioZone* zone = system.AudioZoneCtlr(0)->Zone(0);
    CAudioZoneService service;
    CClientServer server;
    server.AddService(service);
    if (!qmtest::StartOnLoopback(server)) return state.SkipWithError("no port");
    CQMServer panel;
    if (!qmtest::LogInTo(panel, server)) return state.SkipWithError("no login");
    LevelSink levels;
    levels.SetID(kLevelSink);
    panel.AddSink(&levels);
    CQMMSG ask(kLevelSink, 4119);
    ask.PutInt(zone->ID());
    panel.Send(&ask);

    // The driver's start-up queries, each answered once the clock moves.
    for (int i = 0; i < 20; ++i) {
        clock.Advance(501);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int volume = 30;
    for (auto _ : state) {
        volume = volume == 30 ? 40 : 30;
        const std::string command = "MV" + std::to_string(volume - 1);
        CQMMSG set(kLevelSink, 4121);
        for (std::int32_t value : {zone->ID(), 0, volume}) set.PutInt(value);
        panel.Send(&set);
        const bool done = qmtest::SpinUntil([&] {
            panel.Pump(0);
            return levels.level == volume && receiver.CommandTexts().back() == command;
        }) && (clock.Advance(501), qmtest::SpinUntil([&] { return zone->RegisteredVolume() == volume; }));
        if (!done) return state.SkipWithError("the road broke");
    }
    panel.RemoveSink(&levels);
    panel.Disconnect();
    server.Stop();
    system.Stop();
}
BENCHMARK(BM_ZoneVolumeRoundTrip)->UseRealTime();

// User and system time of a process, in clock ticks.
long CpuTicks(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::atol(field.c_str());
        if (i == 15) system = std::atol(field.c_str());
    }
    return user + system;
}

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

void BM_GatewayIdleCpu(benchmark::State& state) {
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
    const auto pumpFor = [&](std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            for (auto& panel : panels) panel->Pump(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    pumpFor(std::chrono::milliseconds(2000));  // the start-up queries settle
    double percent = 0;
    for (auto _ : state) {
        const long before = CpuTicks(gateway.Pid());
        const auto start = std::chrono::steady_clock::now();
        pumpFor(std::chrono::milliseconds(3000));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        percent = 100.0 * static_cast<double>(CpuTicks(gateway.Pid()) - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    }
    state.counters["gateway_cpu_percent"] = percent;
    panels.clear();
    gateway.Stop();
}
BENCHMARK(BM_GatewayIdleCpu)->UseRealTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
