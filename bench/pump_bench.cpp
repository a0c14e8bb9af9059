// Records per second through the connection's pump, from the fake controller on loopback, beside
// a raw socket read of the same bytes from the same sender, in one run: the difference is what
// framing and dispatch cost. The sender never waits (the batch leaves as soon as it is given), so
// the receive path alone paces both.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/rawlink.h"
#include "common/messagesink.h"
#include "common/qmserver.h"
#include "tests/support/controllerlogin.h"
#include "tests/support/fakecontroller.h"

namespace {

constexpr int kBatch = 1000;

// kBatch status records of 64 data bytes for sink 2.
std::vector<std::uint8_t> Batch() {
    std::vector<qmtest::WireRecord> records;
    for (int i = 0; i < kBatch; ++i) records.push_back({2, 4120, std::vector<std::uint8_t>(64, static_cast<std::uint8_t>(i))});
    return qmtest::Frame(records);
}

class CountingSink : public CMessageSink {
public:
    void OnMessage(CQMMSG*) override { ++count; }
    long count = 0;
};

void BM_PumpRecords(benchmark::State& state) {
    qmtest::FakeController controller;
    qmtest::ServeLogin(controller, "bench challenge", "bench");
    CQMServer server;
    server.SetCommandLineLogin(CQMString(""), CQMString("bench"));
    if (!server.ConnectLocal(controller.Address(), 3)) {
        state.SkipWithError("no login");
        return;
    }
    CountingSink sink;
    sink.SetID(2);
    server.AddSink(&sink);
    const std::vector<std::uint8_t> batch = Batch();
    for (auto _ : state) {
        long target = sink.count + kBatch;
        controller.SendNow(batch);
        while (sink.count < target)
            if (server.Pump(100) == 0) {
                state.SkipWithError("link lost");
                break;
            }
    }
    server.RemoveSink(&sink);
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(batch.size()));
}

void BM_RawSocketRead(benchmark::State& state) {
    qmtest::FakeController controller;
    qmbench::RawLink link(controller);
    if (!link.IsOpen()) return state.SkipWithError("no link");
    const std::vector<std::uint8_t> batch = Batch();
    for (auto _ : state) {
        controller.SendNow(batch);
        if (!link.Read(batch.size())) return state.SkipWithError("link lost");
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(batch.size()));
}

BENCHMARK(BM_PumpRecords)->UseRealTime();
BENCHMARK(BM_RawSocketRead)->UseRealTime();

}  // namespace
