// The rows a scrolling panel asks for: a row of a 10000-entry library list (4066 in through the
// client server, the media service, the media system's list and CDBQuery::SendRow, 4067 out to
// the panel), and beside it, in the same run, the zone service's zone state (4078 -> 4079). The
// core runs on its own threads with the Denon plug-in, the receiver's input "CD" fed by a media
// system of the benchmark's own that holds the list, and the panel is logged in on a loopback
// connection.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "drivers/denondrv/sim/denonserialsimulator.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/dbquery.h"
#include "varkel/house/house.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/mediaservice.h"
#include "varkel/system/system.h"

namespace {

constexpr int kEntries = 10000;
constexpr int kViewArtists = 1;
constexpr std::int16_t kSink = 3;

// A media system whose artists' list holds kEntries names, by initial as a library holds them.
class LibrarySystem : public CAudioSystem {
public:
    LibrarySystem() : CAudioSystem(nullptr), m_artists(std::make_shared<CDBQuery>(kViewArtists, 0, 0, 0, 1)) {
        for (int i = 0; i < kEntries; ++i) {
            const std::string name = std::string(1, static_cast<char>('A' + i % 26)) + "rtist " + std::to_string(i);
            m_artists->AddData(std::make_unique<CDBQueryData>(i, 0, 0, name));
        }
    }
    std::shared_ptr<CDBQuery> FindQuery(int type, int p1, int p2) override {
        return m_artists->IsType(type, p1, p2) ? m_artists : nullptr;
    }

private:
    std::shared_ptr<CDBQuery> m_artists;
};

// The last row (4067) and zone state (4079) the panel was answered.
class PanelSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        if (record->MessageID() == 4067) ++rows;
        if (record->MessageID() == 4079) ++states;
    }
    int rows = 0, states = 0;
};

class Road {
public:
    bool Open() {
        CHouse house;
        std::string error;
        if (!system.LoadPlugIn(QM_DENON_PLUGIN) ||
            !ParseHouse(R"({ "ports": { "COM1": ")" + receiver.DevicePath() + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Receiver", "type": 10095, "link": "Denon", "sources": [ { "name": "CD" } ] } ] })",
                        &house, &error) ||
            !system.BuildHouse(house))
            return false;
        library = new LibrarySystem;
        system.AddComponent(library, 3);
        CAudioZoneCtlr* controller = system.AudioZoneCtlr(0);
        zone = controller->Zone(0);
        // The house's one configured input.
        for (int i = 0; i < controller->MaxSources() && !source; ++i)
            if (controller->Source(i)->InputConfigured()) {
                controller->Source(i)->SetSysCompID(library->ID());
                source = controller->Source(i)->ID();
            }
        if (!source) return false;
        system.Start();
        zone->RegisterSourceIsOn(source);
        zones.Register(server);
        server.AddService(media);
        if (!qmtest::StartOnLoopback(server) || !qmtest::LogInTo(panel, server)) return false;
        sink.SetID(kSink);
        panel.AddSink(&sink);
        if (!AskState()) return false;
        return AskRow(kEntries - 1);
    }
    ~Road() {
        panel.Disconnect();
        server.Stop();
        system.Stop();
    }
    bool AskRow(int row) {
        const int before = sink.rows;
        CQMMSG ask(kSink, 4066);
        for (int value : {kViewArtists, 0, 0, row, source}) ask.PutInt(value);
        panel.Send(&ask);
        return qmtest::SpinUntil([&] { return panel.Pump(0), sink.rows > before; });
    }
    bool AskState() {
        const int before = sink.states;
        CQMMSG ask(kSink, 4078);
        ask.PutInt(zone->ID());
        panel.Send(&ask);
        return qmtest::SpinUntil([&] { return panel.Pump(0), sink.states > before; });
    }

    qmtest::TempRoot root;
    qmtest::DenonSerialSimulator receiver;
    CSystem system;
    LibrarySystem* library = nullptr;
    CAudioZone* zone = nullptr;
    int source = 0;
    CAudioZoneService zones;
    CMediaService media{zones};
    CClientServer server;
    CQMServer panel;
    PanelSink sink;
};

void BM_LibraryRowOf10000(benchmark::State& state) {
    auto road = std::make_unique<Road>();
    if (!road->Open()) return state.SkipWithError("the road did not open");
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % kEntries;  // rows all over the list, as a fling passes them
        if (!road->AskRow(row)) return state.SkipWithError("lost");
    }
}
BENCHMARK(BM_LibraryRowOf10000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ZoneState(benchmark::State& state) {
    auto road = std::make_unique<Road>();
    if (!road->Open()) return state.SkipWithError("the road did not open");
    for (auto _ : state)
        if (!road->AskState()) return state.SkipWithError("lost");
}
BENCHMARK(BM_ZoneState)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
