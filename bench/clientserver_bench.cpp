// Records per second through the controller's client server with 64 panels logged in, beside
// its reference in the same run: a raw server of 64 loopback sockets that reads what is ready
// and writes back an answer of the same size per request. The panels' side is the same raw load
// for both: each of 64 sockets sends a batch of requests, one send each, and reads its answers
// back raw (to the client server over links that logged in first), so that the two figures
// differ by the servers alone.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "common/qmserver.h"
#include "platform/socketreadiness.h"
#include "tests/support/loopback.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/temproot.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/configversionservice.h"
#include "varkel/panels/panelanswers.h"
#include "varkel/panels/panelfolder.h"

namespace {

constexpr int kBatch = 100;
constexpr std::int16_t kSink = 2;
constexpr int kRequestBytes = 8;   // a header without data: the configuration-version request
constexpr int kAnswerBytes = 12;   // a header and one int, as its answer

// One round of the panels' load; false when a link was lost.
bool Exchange(const std::vector<platform::SocketHandle>& sockets) {
    static const std::uint8_t request[kRequestBytes] = {kSink, 0, 0x4B, 0x20};
    std::vector<std::uint8_t> buffer(65536);
    for (auto socket : sockets)
        for (int i = 0; i < kBatch; ++i)
            if (platform::SendOnSocket(socket, request, kRequestBytes) != kRequestBytes) return false;
    for (auto socket : sockets)
        for (int got = 0; got < kBatch * kAnswerBytes;) {
            const int n = platform::ReceiveOnSocket(socket, buffer.data(), static_cast<int>(buffer.size()));
            if (n <= 0) return false;
            got += n;
        }
    return true;
}

void BM_GatewayRecords(benchmark::State& state) {
    qmtest::TempRoot root;
    CPanelFolder folder;
    CClientServer gateway;
    CConfigVersionService version;  // answers the configuration-version requests of the load
    gateway.AddService(version);
    RegisterPanelAnswers(gateway, folder, "Bench");
    if (!qmtest::StartOnLoopback(gateway)) return state.SkipWithError("no port");
    std::vector<std::unique_ptr<CQMServer>> panels;
    std::vector<platform::SocketHandle> sockets;
    for (int i = 0; i < CClientServer::kMaxClients; ++i) {
        panels.push_back(std::make_unique<CQMServer>());
        if (!qmtest::LogInTo(*panels.back(), gateway)) return state.SkipWithError("no login");
        sockets.push_back(panels.back()->Socket()->GetHandle());
    }
    for (auto _ : state)
        if (!Exchange(sockets)) return state.SkipWithError("link lost");
    state.SetItemsProcessed(state.iterations() * kBatch * CClientServer::kMaxClients);
}

BENCHMARK(BM_GatewayRecords)->UseRealTime();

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
    bool lost = false;
    for (auto _ : state)
        if (!Exchange(clients)) {
            lost = true;
            break;
        }
    stop = true;
    server.join();
    for (auto socket : clients) platform::CloseSocketHandle(socket);
    for (auto socket : peers) platform::CloseSocketHandle(socket);
    platform::CloseSocketHandle(listener);
    if (lost) state.SkipWithError("link lost");
    state.SetItemsProcessed(state.iterations() * kBatch * CClientServer::kMaxClients);
}

BENCHMARK(BM_RawRecords)->UseRealTime();

}  // namespace
