// A thermostat's set point, the whole road through the controller in this process: a panel's
// 2076 in, the WDTC-20's command at the Leviton simulator, the driver's next report registered
// and pushed as 2000, and the 2063 the panel then asks for holding the new set point. The fake
// clock runs the driver's poll as soon as the device has the command, so the figure is the
// software's, not the poll interval's. Beside it, in the same run and set-up, the reference: the
// status round trip alone (2062 answered from the core's copy, no device involved). Then a
// week of the thermostat's history out of a year of one-minute samples, asked as the history view
// asks it (2102 → 2002, from the store on a worker, thinned and packed), beside the same rows
// read straight from the store.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "drivers/zwavedrv/sim/levitonsimulator.h"
#include "platform/clock.h"
#include "platform/utcclock.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "varkel/climate/hvacsystem.h"
#include "varkel/house/house.h"
#include "varkel/panels/climateservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/climaterecords.h"
#include "varkel/panels/houseservices.h"
#include "varkel/panels/panelfolder.h"
#include "varkel/runtime/historychannels.h"
#include "varkel/runtime/historylog.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kSink = 2;
constexpr int kNode = 30;
constexpr int kLost = 5;  // the HVAC state of a thermostat not heard from

// What the panel's sink heard: the notices, and the heat set point of the last status.
class StatusSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        if (record->MessageID() == 2000) ++notices;
        if (record->MessageID() == 2002) ++histories;
        if (record->MessageID() != 2063) return;
        std::int32_t value = 0;
        for (int i = 0; i < 6 && record->GetInt(&value); ++i)
            if (i == 1) mode = value;
        heat = value;
        ++statuses;
    }
    long notices = 0, statuses = 0, histories = 0;
    int mode = 0, heat = 0;
};

// The core on its own threads with the Z-Wave plug-in, the simulator with the hall's WDTC-20 on
// the interface's line, the client server with the climate service and the house's own services
// (the history's among them), and a panel watching the thermostat.
struct Road {
    qmtest::TempRoot root;
    platform::FakeClock clock;
    qmtest::LevitonSimulator interface;
    CSystem system;
    CClimateService service;
    CPanelFolder folder;
    CHouseServices services{folder};
    CClientServer server;
    CQMServer panel;
    StatusSink sink;
    int thermostat = 0;

    bool Start() {
        {
            auto lock = interface.Lock();
            interface.AddNode(kNode, qmtest::LevitonSimulator::kThermostat, "Hall thermostat");
        }
        CHouse house;
        std::string error;
        if (!system.LoadPlugIn(QM_ZWAVEDRV_PLUGIN) ||
            !ParseHouse(R"({ "ports": { "COM1": ")" + interface.DevicePath() + R"(" },
  "links": [ { "name": "ZWave", "interface": 54, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Hall thermostat", "type": 2011, "link": "ZWave", "address": 30 } ] })", &house, &error) ||
            !system.BuildHouse(house))
            return false;
        thermostat = system.ComponentByName("Hall thermostat")->ID();
        system.Start();
        services.Configure(house);
        server.AddService(service);
        services.Register(server);
        if (!qmtest::StartOnLoopback(server) || !qmtest::LogInTo(panel, server)) return false;
        sink.SetID(kSink);
        panel.AddSink(&sink);
        // On line once the driver's first poll has read the device.
        return qmtest::SpinUntil([&] {
            clock.Advance(100);
            return Status() && sink.mode != kLost;
        });
    }
    void Stop() {
        panel.RemoveSink(&sink);
        panel.Disconnect();
        server.Stop();
        system.Stop();
    }
    // Asks 2062 (which also watches the thermostat) and waits for its answer.
    bool Status() {
        const long before = sink.statuses;
        CQMMSG ask(kSink, 2062);
        ask.PutInt(thermostat);
        panel.Send(&ask);
        return qmtest::SpinUntil([&] {
            panel.Pump(0);
            return sink.statuses > before;
        });
    }
    int DeviceHeat() {
        auto lock = interface.Lock();
        return interface.NodeByNumber(kNode)->setpoints[1];
    }
};

void BM_ThermostatSetpointRoad(benchmark::State& state) {
    Road road;
    if (!road.Start()) return state.SkipWithError("no house");
    int heat = 70;
    for (auto _ : state) {
        heat = heat == 70 ? 68 : 70;
        long notices = road.sink.notices;
        CQMMSG set(kSink, 2076);
        set.PutInt(road.thermostat);
        set.PutInt(heat * 100);
        road.panel.Send(&set);
        // Each notice is read as the page reads it: a status request, until it holds the set point.
        const bool done = qmtest::SpinUntil([&] { return road.DeviceHeat() == heat; }) && qmtest::SpinUntil([&] {
            road.clock.Advance(100);  // the driver's poll reads the device back
            road.panel.Pump(0);
            if (road.sink.notices == notices) return false;
            notices = road.sink.notices;
            return road.Status() && road.sink.heat == heat * 100;
        });
        if (!done) return road.Stop(), state.SkipWithError("the road broke");
    }
    road.Stop();
}
BENCHMARK(BM_ThermostatSetpointRoad)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ThermostatStatusRoundTrip(benchmark::State& state) {
    Road road;
    if (!road.Start()) return state.SkipWithError("no house");
    for (auto _ : state)
        if (!road.Status()) return road.Stop(), state.SkipWithError("no answer");
    road.Stop();
}
BENCHMARK(BM_ThermostatStatusRoundTrip)->UseRealTime();

constexpr std::int64_t kDay = 86400;

// A year of the hall's room temperature, one sample a minute, up to now; the span of the last week.
std::pair<std::int64_t, std::int64_t> FillYear(Road& road) {
    const std::int64_t now = platform::UtcNowMs() / 1000;
    CHistoryLog& log = CHistoryLog::Instance();
    for (std::int64_t t = now - 365 * kDay; t < now; t += 60)
        log.RecordValue(road.thermostat, historychannels::kRoomTemp, t, 20 + static_cast<double>((t / 60) % 8) / 4);
    log.Flush();
    return {now - 7 * kDay, now};
}

CQMTime Local(std::int64_t utcSeconds) { return CQMTime(platform::LocalTimeFromEpochMs(utcSeconds * 1000)); }

void BM_ClimateHistoryWeek(benchmark::State& state) {
    Road road;
    if (!road.Start()) return state.SkipWithError("no house");
    const auto [start, end] = FillYear(road);
    for (auto _ : state) {
        const long before = road.sink.histories;
        CQMMSG ask(kSink, 2102);
        ask.PutInt(road.thermostat);
        ask.PutTime(Local(start));
        ask.PutTime(Local(end));
        ask.PutInt(kSink);
        road.panel.Send(&ask);
        if (!qmtest::SpinUntil([&] {
                road.panel.Pump(0);
                return road.sink.histories > before;
            }))
            return road.Stop(), state.SkipWithError("no answer");
    }
    road.Stop();
}
BENCHMARK(BM_ClimateHistoryWeek)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_HistoryStoreWeek(benchmark::State& state) {
    Road road;
    if (!road.Start()) return state.SkipWithError("no house");
    const auto [start, end] = FillYear(road);
    const auto series = climaterecords::HistoryChannels(*climaterecords::ThermostatByID(road.thermostat));
    std::size_t rows = 0;
    for (auto _ : state) {
        for (const auto& channels : {series.values, series.states})
            for (int channel : channels) rows += CHistoryLog::Instance().Read(road.thermostat, channel, start, end).size();
    }
    benchmark::DoNotOptimize(rows);
    road.Stop();
}
BENCHMARK(BM_HistoryStoreWeek)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
