// A film library's covers through the client server: a genre of 100 covers asked as a scrolling
// cover list asks them (at most ten unanswered at a time), each 4117 read from its cover file and
// answered with 11000, and beside it, in the same run, the zone service's 4078 → 4079 round trip.
// The core runs on its own threads with the Sony and Denon plug-ins: the Blu-ray changer with 100
// discs on its simulator, and a Denon receiver for the zone; the panel is logged in on loopback.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "brevant/graphics/tests/jpegmaker.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "drivers/denondrv/sim/denonserialsimulator.h"
#include "drivers/sonydrv/sim/sony7000sim.h"
#include "tests/support/devicewire.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "varkel/audio/disc.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/house/house.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/discservice.h"
#include "varkel/system/system.h"

namespace {

constexpr int kCovers = 100;
constexpr int kOpenRequests = 10;
constexpr std::int16_t kCoverSink = 5, kZoneSink = 6;

// What the panel's sinks received.
class CountingSink : public CMessageSink {
public:
    void OnMessage(CQMMSG*) override { ++received; }
    int received = 0;
};

class Road {
public:
    bool Open() {
        for (int slot = 0; slot < kCovers; ++slot) changer.slots[static_cast<std::size_t>(slot)].loaded = true;
        CHouse house;
        std::string error;
        if (!changerWire.IsOpen() || !system.LoadPlugIn(QM_SONY_PLUGIN) || !system.LoadPlugIn(QM_DENON_PLUGIN) ||
            !ParseHouse(R"({ "ports": { "COM1": ")" + receiver.DevicePath() + R"(", "COM2": ")" + changerWire.DevicePath() + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Receiver", "type": 10095, "link": "Denon" },
                  { "name": "Changer", "type": 18017, "serial": { "port": "COM2" } } ] })", &house, &error) ||
            !system.BuildHouse(house))
            return false;
        system.Start();
        player = dynamic_cast<CDVDPlayer*>(system.ComponentByName("Changer"));
        if (!player || !qmtest::SpinUntil([&] { return player->Disc(kCovers - 1) != nullptr; })) return false;
        // Each disc's cover file, a 60 x 80 picture as the page asks it.
        const std::vector<std::uint8_t> jpeg = MakeJpeg(60, 80, [](int x, int y) { return Rgb8{x * 4, y * 3, 90}; });
        for (int i = 0; i < kCovers; ++i) {
            const std::u16string path = player->Disc(i)->CoverArtPath(player->ID());
            std::string file(path.begin(), path.end());
            file.replace(file.find('\\'), 1, "/");
            root.WriteFile(file, std::string(jpeg.begin(), jpeg.end()));
        }
        zones.Register(server);
        server.AddService(discs);
        if (!qmtest::StartOnLoopback(server) || !qmtest::LogInTo(panel, server)) return false;
        cover.SetID(kCoverSink);
        zone.SetID(kZoneSink);
        panel.AddSink(&cover);
        panel.AddSink(&zone);
        return true;
    }
    ~Road() {
        panel.RemoveSink(&cover);
        panel.RemoveSink(&zone);
        panel.Disconnect();
        server.Stop();
        system.Stop();
    }
    bool Pumped(const std::function<bool()>& done) {
        return qmtest::SpinUntil([&] {
            panel.Pump(0);
            return done();
        });
    }

    qmtest::TempRoot root;
    qmtest::DenonSerialSimulator receiver;
    qmtest::Sony7000Simulator changer;
    qmtest::DeviceWire changerWire{changer, qmtest::DeviceWire::Transport::kSerial};
    CSystem system;
    CDVDPlayer* player = nullptr;
    CAudioZoneService zones;
    CDiscService discs;
    CClientServer server;
    CQMServer panel;
    CountingSink cover, zone;
};

void BM_CoverGenreOf100(benchmark::State& state) {
    auto road = std::make_unique<Road>();
    if (!road->Open()) return state.SkipWithError("the road did not open");
    for (auto _ : state) {
        const int before = road->cover.received;
        int sent = 0;
        const bool done = road->Pumped([&] {
            while (sent < kCovers && sent - (road->cover.received - before) < kOpenRequests) {
                CQMMSG request(kCoverSink, 4117);
                for (std::int32_t value : {static_cast<std::int32_t>(kCoverSink), 60, 80, road->player->ID(), sent, 1}) request.PutInt(value);
                road->panel.Send(&request);
                ++sent;
            }
            return road->cover.received - before == kCovers;
        });
        if (!done) return state.SkipWithError("covers lost");
    }
    state.SetItemsProcessed(state.iterations() * kCovers);
}
BENCHMARK(BM_CoverGenreOf100)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ZoneStateRoundTrip(benchmark::State& state) {
    auto road = std::make_unique<Road>();
    if (!road->Open()) return state.SkipWithError("the road did not open");
    const int zoneId = road->system.AudioZoneCtlr(0)->Zone(0)->ID();
    for (auto _ : state) {
        const int before = road->zone.received;
        CQMMSG request(kZoneSink, 4078);
        request.PutInt(zoneId);
        road->panel.Send(&request);
        if (!road->Pumped([&] { return road->zone.received > before; })) return state.SkipWithError("lost");
    }
}
BENCHMARK(BM_ZoneStateRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
