// Records per second through the connection's pump, from the fake controller on loopback, beside
// a raw socket read of the same bytes: the difference is what framing and dispatch cost.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/messagesink.h"
#include "common/qmserver.h"
#include "common/qmsocket.h"
#include "platform/socket.h"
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
    platform::SocketHandle socket = platform::OpenStreamSocket();
    if (!platform::ConnectSocket(socket, controller.Address()) ||
        platform::SendOnSocket(socket, CQMSocket::kGreeting, CQMSocket::kGreetingLength) != CQMSocket::kGreetingLength ||
        !controller.WaitForLink()) {
        platform::CloseSocketHandle(socket);
        state.SkipWithError("no link");
        return;
    }
    const std::vector<std::uint8_t> batch = Batch();
    std::vector<std::uint8_t> buffer(1 << 16);
    for (auto _ : state) {
        controller.SendNow(batch);
        for (std::size_t got = 0; got < batch.size();) {
            if (platform::WaitForSocket(socket, platform::SocketReady::Readable, 100000) != 1) continue;
            int count = platform::ReceiveOnSocket(socket, buffer.data(), static_cast<int>(buffer.size()));
            if (count <= 0) {
                state.SkipWithError("link lost");
                break;
            }
            got += static_cast<std::size_t>(count);
        }
    }
    platform::CloseSocketHandle(socket);
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(batch.size()));
}

BENCHMARK(BM_PumpRecords)->UseRealTime();
BENCHMARK(BM_RawSocketRead)->UseRealTime();

}  // namespace
