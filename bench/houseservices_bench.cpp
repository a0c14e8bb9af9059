// The icons a panel asks for by the dozen at start-up: 100 icons of the panel folder asked at once
// (9116) and every 9117 back, from the picture service's cache, through the controller's client
// server in this process. Beside it, in the same run and on the same server, the reference: 100
// zone states (4078 → 4079) of a receiver on its simulator, answered from the core's copy.
// Also the e-mail list of a 2000-message Maildir (9962 → 9963), first (every message parsed: the
// files are stamped with a new time between rounds, so none is known) and again, beside the zone
// states and a plain read of the same Maildir (its folders listed and every file read whole).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "brevant/graphics/tests/pngmaker.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "drivers/denondrv/sim/denonserialsimulator.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/maildirmaker.h"
#include "bench/denonhouse.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/house/house.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/houseservices.h"
#include "varkel/panels/panelfolder.h"
#include "varkel/system/system.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int16_t kSink = 2;
constexpr int kBatch = 100;
constexpr int kMails = 2000;
constexpr std::int32_t kAccount = 200;  // the first account's item on the messaging tab

void WriteMaildir(const fs::path& maildir) {
    for (int i = 0; i < kMails; ++i) {
        qmtest::MailText mail;
        mail.subject = "Mail " + std::to_string(i);
        mail.plain = "A line of text for mail " + std::to_string(i);
        qmtest::Deliver(maildir, std::to_string(1000000 + i) + ".a.host", mail);
    }
}

class CountingSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override { ++counts[record->MessageID()]; }
    std::map<std::int16_t, long> counts;
};

struct Road {
    qmtest::TempRoot root;
    qmtest::DenonSerialSimulator receiver;
    CSystem system;
    CAudioZoneService zones;
    CPanelFolder folder;
    CHouseServices services{folder};
    CClientServer server;
    CQMServer panel;
    CountingSink sink;
    int zone = 0;

    bool Start(bool mail = false) {
        PngMaker png;
        png.width = 48, png.height = 48;
        png.rows.assign(48, std::vector<std::uint8_t>(48 * 3, 0x80));
        const auto bytes = png.Make();
        for (int i = 0; i < kBatch; ++i)
            root.WriteFile("panel/icons/MAIN/96PT/BENCH/ICON" + std::to_string(i) + ".png", std::string(bytes.begin(), bytes.end()));
        CHouse house;
        if (!BuildDenonHouse(system, receiver.DevicePath(), house))
            return false;
        system.Start();
        zone = system.AudioZoneCtlr(0)->Zone(0)->ID();
        if (mail) {
            WriteMaildir(root.Path() / "Maildir");
            house.messaging = CHouseMessaging{{}, {{"Home mail", "Maildir"}}, false};
        }
        services.Configure(house);
        zones.Register(server);
        services.Register(server);
        if (!qmtest::StartOnLoopback(server) || !qmtest::LogInTo(panel, server)) return false;
        sink.SetID(kSink);
        panel.AddSink(&sink);
        return true;
    }
    void Stop() {
        panel.RemoveSink(&sink);
        panel.Disconnect();
        server.Stop();
        system.Stop();
    }
    // Sends the batch that make() gives and waits for as many answers of the id.
    bool RoundTrip(std::int16_t answer, const std::function<CQMMSG(int)>& make, int batch = kBatch) {
        const long target = sink.counts[answer] + batch;
        for (int i = 0; i < batch; ++i) {
            CQMMSG request = make(i);
            panel.Send(&request);
        }
        return qmtest::SpinUntil([&] {
            panel.Pump(0);
            return sink.counts[answer] >= target;
        }, 60000);
    }
};

void BM_IconRoundTrip(benchmark::State& state) {
    Road road;
    if (!road.Start()) return state.SkipWithError("no house");
    const auto icon = [](int i) {
        CQMMSG ask(kSink, 9116);
        ask.PutString(CQMString(("MAIN\\96PT\\BENCH\\ICON" + std::to_string(i)).c_str()));
        return ask;
    };
    if (!road.RoundTrip(9117, icon)) return road.Stop(), state.SkipWithError("no icons");  // the cache filled
    for (auto _ : state)
        if (!road.RoundTrip(9117, icon)) return road.Stop(), state.SkipWithError("no answer");
    road.Stop();
}
BENCHMARK(BM_IconRoundTrip)->UseRealTime();

void BM_ZoneStateRoundTrip(benchmark::State& state) {
    Road road;
    if (!road.Start()) return state.SkipWithError("no house");
    const auto zoneState = [&](int) {
        CQMMSG ask(kSink, 4078);
        ask.PutInt(road.zone);
        return ask;
    };
    for (auto _ : state)
        if (!road.RoundTrip(4079, zoneState)) return road.Stop(), state.SkipWithError("no answer");
    road.Stop();
}
BENCHMARK(BM_ZoneStateRoundTrip)->UseRealTime();

CQMMSG MailList(int) {
    CQMMSG ask(kSink, 9962);
    ask.PutInt(kAccount);
    return ask;
}

void BM_MailListFirst(benchmark::State& state) {
    Road road;
    if (!road.Start(true)) return state.SkipWithError("no house");
    const auto stamp = fs::file_time_type::clock::now();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (const char* sub : {"new", "cur"})
            for (const auto& entry : fs::directory_iterator(road.root.Path() / "Maildir" / sub))
                fs::last_write_time(entry.path(), stamp - std::chrono::seconds(round));
        state.ResumeTiming();
        if (!road.RoundTrip(9963, MailList, 1)) return road.Stop(), state.SkipWithError("no list");
    }
    road.Stop();
}
BENCHMARK(BM_MailListFirst)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MailListAgain(benchmark::State& state) {
    Road road;
    if (!road.Start(true) || !road.RoundTrip(9963, MailList, 1)) return state.SkipWithError("no house");
    for (auto _ : state)
        if (!road.RoundTrip(9963, MailList, 1)) return road.Stop(), state.SkipWithError("no list");
    road.Stop();
}
BENCHMARK(BM_MailListAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MaildirRead(benchmark::State& state) {
    qmtest::TempRoot root;
    WriteMaildir(root.Path() / "Maildir");
    std::vector<char> bytes(1 << 16);
    for (auto _ : state) {
        std::size_t total = 0;
        for (const char* sub : {"new", "cur"})
            for (const auto& entry : fs::directory_iterator(root.Path() / "Maildir" / sub)) {
                std::FILE* file = std::fopen(entry.path().c_str(), "rb");
                if (!file) continue;
                for (std::size_t n; (n = std::fread(bytes.data(), 1, bytes.size(), file)) > 0;) total += n;
                std::fclose(file);
            }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MaildirRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
