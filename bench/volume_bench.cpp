// The panel's side of a volume change on loopback, in one run: from the plus tap to the level
// record at the fake controller, beside the plain record round trip on the same link; and from a
// level list's sending to the bar's new pixels on the screen surface, beside a raw socket read of
// the same record's bytes from the same sender. The sender never waits (the fake controller sends
// as soon as it is given bytes), so the receive path alone paces the level list.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/rawlink.h"
#include "brevant/core/perftimer.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/pages/media/controls/volumewnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/spineditwnd.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "platform/clock.h"
#include "tests/support/controllerlogin.h"
#include "tests/support/fakecontroller.h"
#include "tests/support/wirerecord.h"

namespace {

constexpr int kControl = 12;
constexpr std::int16_t kEcho = 4780;

class CountingSink : public CMessageSink {
public:
    void OnMessage(CQMMSG*) override { ++count; }
    long count = 0;
};

// A logged-in link, an 800 x 480 screen and a volume window on it; the clock is a fake one, so
// the throttle and the bar's glide run in no real time.
struct Road {
    Road() {
        qmtest::ServeLogin(controller, "bench challenge", "bench");
        controller.OnRequest(kEcho, [](const qmtest::WireRecord& request) {
            return std::vector<qmtest::WireRecord>{{request.senderId, kEcho + 1, request.data}};
        });
        server.SetKeepAlive(0);
        server.SetCommandLineLogin(CQMString(""), CQMString("bench"));
        ok = server.ConnectLocal(controller.Address(), 3) == 1;
        server.Pump(0);
        InitPerfFrequency();
        g_pTheme = &theme;
        g_pImageService = &faces;
        host = std::make_unique<hosttest::TestHost>(800, 480);
        window = new CVolumeWnd(host.get(), {100, 200, 400, 60}, 0, CQMString(""), 0, 0, 0, kControl);
        host->AddChild(window);
        Paint();
    }
    ~Road() {
        host.reset();
        g_pImageService = nullptr;
        g_pTheme = nullptr;
    }
    void Paint() {
        CQMDC dc(host.get());
        host->Paint(&dc, 1);
        host->invalidated.clear();
    }

    platform::FakeClock clock;
    qmtest::FakeController controller;
    CQMServer server;
    CTheme theme;
    CDIBServer faces;
    std::unique_ptr<hosttest::TestHost> host;
    CVolumeWnd* window = nullptr;
    bool ok = false;
};

void BM_PlusTapToRecord(benchmark::State& state) {
    Road road;
    if (!road.ok) return state.SkipWithError("no login");
    CQM3DButton* plus = road.window->GetBar()->GetPlusButton();
    CQM3DButton* minus = road.window->GetBar()->GetMinusButton();
    bool up = true;
    for (auto _ : state) {
        road.clock.Advance(101);
        if (up)
            plus->SendCommand(CVolumeWnd::kPlusCommand);
        else
            minus->SendCommand(CVolumeWnd::kMinusCommand);
        up = !up;
        if (!road.controller.WaitForRecord(CVolumeWnd::kMsgSetLevel)) return state.SkipWithError("no record");
    }
}

// A level list of one level for the window.
std::vector<std::uint8_t> LevelList(std::int16_t window, int level) {
    qmtest::WireRecord list{window, CVolumeWnd::kMsgLevels, {}};
    for (int v : {kControl, 1, 0, level}) qmtest::AppendInt32(list.data, v);
    return list.Bytes();
}

void BM_LevelListToPixels(benchmark::State& state) {
    Road road;
    if (!road.ok) return state.SkipWithError("no login");
    int level = 10;
    for (auto _ : state) {
        level = level == 10 ? 90 : 10;
        road.controller.SendNow(LevelList(road.window->ID(), level));
        while (road.window->GetBar()->GetValue() != level)
            if (road.server.Pump(100) == 0) return state.SkipWithError("link lost");
        // The bar's glide on the fake clock, then the repaint pass.
        for (int t = 0; t < 260; t += 10) {
            road.clock.Advance(10);
            road.host->OnIdle(0);
        }
        road.Paint();
        if (road.window->GetBar()->GetValue() != level) return state.SkipWithError("bar did not move");
    }
}

void BM_LevelListRawRead(benchmark::State& state) {
    qmtest::FakeController controller;
    qmbench::RawLink link(controller);
    if (!link.IsOpen()) return state.SkipWithError("no link");
    int level = 10;
    for (auto _ : state) {
        level = level == 10 ? 90 : 10;
        const std::vector<std::uint8_t> bytes = LevelList(kControl, level);
        controller.SendNow(bytes);
        if (!link.Read(bytes.size())) return state.SkipWithError("link lost");
    }
}

void BM_RecordRoundTrip(benchmark::State& state) {
    Road road;
    if (!road.ok) return state.SkipWithError("no login");
    CountingSink sink;
    road.server.AddSink(&sink);
    for (auto _ : state) {
        const long target = sink.count + 1;
        CQMMSG request(sink.ID(), kEcho);
        request.PutInt(kControl);
        road.server.Send(&request);
        while (sink.count < target)
            if (road.server.Pump(100) == 0) return state.SkipWithError("link lost");
    }
    road.server.RemoveSink(&sink);
}

BENCHMARK(BM_PlusTapToRecord)->UseRealTime();
BENCHMARK(BM_LevelListToPixels)->UseRealTime();
BENCHMARK(BM_LevelListRawRead)->UseRealTime();
BENCHMARK(BM_RecordRoundTrip)->UseRealTime();

}  // namespace
