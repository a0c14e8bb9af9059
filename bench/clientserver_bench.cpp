// Records per second through the controller's client server with 64 panels logged in: each
// panel sends a batch of requests and pumps until every answer is back. Its reference, in the
// same run: the same requests, one send each, to a raw server of 64 loopback sockets that reads
// what is ready and writes back an answer of the same size per request, read back raw.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "common/messagesink.h"
#include "common/qmserver.h"
#include "platform/socketreadiness.h"
#include "tests/support/loopback.h"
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

constexpr int kRequestBytes = 8;   // a header without data, as the configuration-version request
constexpr int kAnswerBytes = 12;   // a header and one int, as its answer

void BM_RawRecords(benchmark::State& state) {
    platform::SocketAddress bound;
    const platform::SocketHandle listener = qmtest::OpenLoopbackStream(bound);
    std::vector<platform::SocketHandle> clients, peers;
    platform::SocketReadiness readiness;
    for (int i = 0; i < CClientServer::kMaxClients; ++i) {
        clients.push_back(platform::OpenStreamSocket());
        if (!platform::ConnectSocket(clients.back(), bound)) return state.SkipWithError("no loopback");
        platform::SetSocketNoDelay(clients.back(), true);
        peers.push_back(qmtest::AcceptWithin(listener, 5000000));
        platform::SetSocketNoDelay(peers.back(), true);
        readiness.Add(peers.back(), static_cast<std::uint64_t>(i));
    }
    std::atomic<bool> stop{false};
    std::thread server([&] {
        std::vector<platform::SocketEvent> events;
        std::vector<int> partial(peers.size(), 0);
        std::vector<std::uint8_t> buffer(65536), answers;
        while (!stop)
            if (readiness.Wait(events, 50) > 0)
                for (const platform::SocketEvent& event : events) {
                    const int n = platform::ReceiveWaiting(peers[event.key], buffer.data(), static_cast<int>(buffer.size()), false);
                    if (n <= 0) continue;
                    partial[event.key] += n;
                    const int records = partial[event.key] / kRequestBytes;
                    partial[event.key] %= kRequestBytes;
                    answers.assign(static_cast<std::size_t>(records) * kAnswerBytes, 1);
                    platform::SendOnSocket(peers[event.key], answers.data(), static_cast<int>(answers.size()));
                }
    });
    const std::uint8_t request[kRequestBytes] = {kSink, 0, 0x4B, 0x20};
    std::vector<std::uint8_t> buffer(65536);
    for (auto _ : state) {
        for (auto client : clients)
            for (int i = 0; i < kBatch; ++i) platform::SendOnSocket(client, request, kRequestBytes);
        for (auto client : clients)
            for (int got = 0; got < kBatch * kAnswerBytes;) {
                const int n = platform::ReceiveOnSocket(client, buffer.data(), static_cast<int>(buffer.size()));
                if (n <= 0) return state.SkipWithError("link lost");
                got += n;
            }
    }
    stop = true;
    server.join();
    for (auto socket : clients) platform::CloseSocketHandle(socket);
    for (auto socket : peers) platform::CloseSocketHandle(socket);
    platform::CloseSocketHandle(listener);
    state.SetItemsProcessed(state.iterations() * kBatch * CClientServer::kMaxClients);
}

BENCHMARK(BM_RawRecords)->UseRealTime();

}  // namespace
