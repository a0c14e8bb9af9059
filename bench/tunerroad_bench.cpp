// A tuner's report fanned out to the panels: one changed frequency (the driver's SetStatus) to the
// source information push (4002) at 64 panels watching the zone, and beside it, in the same run,
// the zone's volume report (4005) to the same 64 panels. The core runs on its own threads with the
// Denon plug-in, the receiver's tuner feeding the zone's input, and the client server with the
// zone service between the core and the panels, each logged in on its own loopback connection.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "drivers/denondrv/sim/denonserialsimulator.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/house/house.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kZoneSink = 3;

// The last frequency (4002) and volume (4005) a panel was pushed.
class ZoneSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        std::int32_t band = 0, value = 0;
        if (record->MessageID() == 4002 && record->GetInt(&band) && record->GetInt(&value)) frequency = value;
        if (record->MessageID() == 4005 && record->GetInt(&value)) volume = value;
    }
    int frequency = -1, volume = -1;
};

class Road {
public:
    bool Open() {
        CHouse house;
        std::string error;
        if (!system.LoadPlugIn(QM_DENON_PLUGIN) ||
            !ParseHouse(R"({ "ports": { "COM1": ")" + receiver.DevicePath() + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Receiver", "type": 10095, "link": "Denon",
                    "sources": [ { "name": "Internal TUNER", "component": "Tuner" } ] },
                  { "name": "Tuner", "type": 11033 } ] })", &house, &error) ||
            !system.BuildHouse(house))
            return false;
        system.Start();
        receiver.RemoteControl("PWON");
        CAudioZoneCtlr* controller = system.AudioZoneCtlr(0);
        zone = controller->Zone(0);
        tuner = system.AudioTuner(0);
        for (int i = 0; i < controller->MaxSources(); ++i)
            if (controller->Source(i)->SysCompID() == tuner->ID()) {
                CAudioSource* input = controller->Source(i);
                // Asked again now and then until the receiver, woken, reports it.
                auto asked = std::chrono::steady_clock::now() - std::chrono::seconds(1);
                if (!qmtest::SpinUntil([&] {
                        if (std::chrono::steady_clock::now() - asked > std::chrono::milliseconds(500)) {
                            controller->SetActiveSource(zone, input);
                            asked = std::chrono::steady_clock::now();
                        }
                        return zone->ActiveTuner() == tuner && zone->IsOn();
                    }))
                    return false;
            }
        zones.Register(server);
        if (!qmtest::StartOnLoopback(server)) return false;
        for (int i = 0; i < CClientServer::kMaxClients; ++i) {
            panels.push_back(std::make_unique<CQMServer>());
            sinks.push_back(std::make_unique<ZoneSink>());
            CQMServer& panel = *panels.back();
            if (!qmtest::LogInTo(panel, server)) return false;
            sinks.back()->SetID(kZoneSink);
            panel.AddSink(sinks.back().get());
            CQMMSG subscribe(kZoneSink, 4086);
            for (std::int32_t value : {zone->ID(), static_cast<std::int32_t>(kZoneSink), 0}) subscribe.PutInt(value);
            panel.Send(&subscribe);
            CQMMSG statusOn(kZoneSink, 4010);
            panel.Send(&statusOn);
        }
        // Every panel watches once a report reaches them all.
        for (int frequency = 1001; frequency < 1010; ++frequency) {
            tuner->SetStatus(CAudioTuner::kStatusFM, frequency);
            if (Reached([&](ZoneSink& sink) { return sink.frequency == frequency; })) return true;
        }
        return false;
    }
    ~Road() {
        panels.clear();
        server.Stop();
        system.Stop();
    }
    // Pumps every panel until each has what it waits for.
    bool Reached(const std::function<bool(ZoneSink&)>& done) {
        return qmtest::SpinUntil([&] {
            bool all = true;
            for (std::size_t i = 0; i < panels.size(); ++i) {
                panels[i]->Pump(0);
                all = all && done(*sinks[i]);
            }
            return all;
        });
    }

    qmtest::TempRoot root;
    qmtest::DenonSerialSimulator receiver;
    CSystem system;
    CAudioZone* zone = nullptr;
    CAudioTuner* tuner = nullptr;
    CAudioZoneService zones;
    CClientServer server;
    std::vector<std::unique_ptr<CQMServer>> panels;
    std::vector<std::unique_ptr<ZoneSink>> sinks;
};

void BM_TunerReportTo64Panels(benchmark::State& state) {
    auto road = std::make_unique<Road>();
    if (!road->Open()) return state.SkipWithError("the road did not open");
    int frequency = 981;
    for (auto _ : state) {
        frequency = frequency == 981 ? 1011 : 981;
        road->tuner->SetStatus(CAudioTuner::kStatusFM, frequency);
        if (!road->Reached([&](ZoneSink& sink) { return sink.frequency == frequency; })) return state.SkipWithError("lost");
    }
}
BENCHMARK(BM_TunerReportTo64Panels)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_VolumeReportTo64Panels(benchmark::State& state) {
    auto road = std::make_unique<Road>();
    if (!road->Open()) return state.SkipWithError("the road did not open");
    int volume = 30;
    for (auto _ : state) {
        volume = volume == 30 ? 40 : 30;
        road->zone->RegisterVolume(volume);
        if (!road->Reached([&](ZoneSink& sink) { return sink.volume == volume; })) return state.SkipWithError("lost");
    }
}
BENCHMARK(BM_VolumeReportTo64Panels)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
