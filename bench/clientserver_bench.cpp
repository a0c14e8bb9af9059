// Records per second through the controller's client server with 64 panels logged in: each
// panel sends a batch of requests and pumps until every answer is back. Compare with
// bench_pump's raw socket read for what a record costs on loopback at all.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/messagesink.h"
#include "common/qmserver.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/temproot.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/panelanswers.h"
#include "varkel/panels/panelfolder.h"

namespace {

constexpr int kBatch = 100;
constexpr std::int16_t kSink = 2;

class CountingSink : public CMessageSink {
public:
    void OnMessage(CQMMSG*) override { ++count; }
    long count = 0;
};

struct Panel {
    CQMServer server;
    CountingSink sink;
};

void BM_GatewayRecords(benchmark::State& state) {
    qmtest::TempRoot root;
    CPanelFolder folder;
    CClientServer gateway;
    RegisterPanelAnswers(gateway, folder, "Bench");
    if (!qmtest::StartOnLoopback(gateway)) return state.SkipWithError("no port");
    std::vector<std::unique_ptr<Panel>> panels;
    for (int i = 0; i < CClientServer::kMaxClients; ++i) {
        auto panel = std::make_unique<Panel>();
        if (!qmtest::LogInTo(panel->server, gateway)) return state.SkipWithError("no login");
        panel->sink.SetID(kSink);
        panel->server.AddSink(&panel->sink);
        panels.push_back(std::move(panel));
    }
    for (auto _ : state) {
        for (auto& panel : panels)
            for (int i = 0; i < kBatch; ++i) {
                CQMMSG request(kSink, 8267);  // the configuration version: a one-int answer
                panel->server.Send(&request);
            }
        for (auto& panel : panels) {
            const long target = panel->sink.count + kBatch;
            while (panel->sink.count < target)
                if (panel->server.Pump(100) == 0) return state.SkipWithError("link lost");
        }
    }
    for (auto& panel : panels) panel->server.RemoveSink(&panel->sink);
    state.SetItemsProcessed(state.iterations() * kBatch * CClientServer::kMaxClients);
}

BENCHMARK(BM_GatewayRecords)->UseRealTime();

}  // namespace
