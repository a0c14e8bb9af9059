// The intercom relay's delay through the controller's client server in this process: one
// station's 5126 with 20 ms of mu-law speech (160 bytes) in, the other station's 6006 out, in a
// call the two raw panels set up first. Its reference, in the same run: the same record's bytes
// passed once over a plain loopback socket pair, written at one end and read whole at the other.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "common/qmmsg.h"
#include "platform/socket.h"
#include "platform/wavetypes.h"
#include "tests/support/loopback.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/rawclient.h"
#include "tests/support/temproot.h"
#include "varkel/house/house.h"
#include "varkel/panels/houseservices.h"
#include "varkel/panels/panelfolder.h"

namespace {

constexpr int kSpeechBytes = 160;

// The gateway's services on a house with the messaging tab, and two stations in a call in which
// the kitchen talks.
struct IntercomGateway {
    IntercomGateway() {
        CHouse house;
        std::string error;
        ParseHouse(R"({ "messaging": { "mailboxes": [ { "name": "Family" } ] } })", &house, &error);
        services.Configure(house);
        services.Register(server);
        if (!qmtest::StartOnLoopback(server)) return;
        hall = std::make_unique<qmtest::RawClient>(server.Port());
        kitchen = std::make_unique<qmtest::RawClient>(server.Port());
        if (!hall->LogIn("", "Local Config", 0, "Hall") || !kitchen->LogIn("", "Local Config", 0, "Kitchen")) return;
        const std::int32_t kitchenId = StationId(*hall), hallId = StationId(*kitchen);
        hall->Send(32, 5142, {186, kitchenId});
        if (!kitchen->Next({5142})) return;
        const platform::WAVEFORMATEX format = platform::PcmFormat(8000, 8);
        CQMMSG talk(33, 5125);
        talk.PutData(&format, sizeof format);
        talk.PutInt(186);
        talk.PutInt(hallId);
        kitchen->SendRecord(qmtest::WireRecord::From(talk));
        ready = hall->Next({5128}).has_value();
    }
    // The one other station of the panel's intercom list.
    static std::int32_t StationId(qmtest::RawClient& panel) {
        panel.Send(30, 5146);
        const auto list = panel.Next({5147});
        if (!list) return -1;
        CQMMSG record = qmtest::RawClient::Items(*list);
        std::int32_t count = 0, id = -1;
        record.GetInt(&count);
        record.GetInt(&id);
        return id;
    }
    // One piece of speech relayed; false when it never came.
    bool Relay() {
        kitchen->Send(33, 5126, {kSpeechBytes}, speech);
        return hall->Next({6006}, 10000).has_value();
    }

    qmtest::TempRoot root;
    CPanelFolder folder;
    CHouseServices services{folder};
    CClientServer server;
    std::unique_ptr<qmtest::RawClient> hall, kitchen;
    std::vector<std::uint8_t> speech = std::vector<std::uint8_t>(kSpeechBytes, 0x7F);
    bool ready = false;
};

void BM_IntercomRelay(benchmark::State& state) {
    IntercomGateway gateway;
    if (!gateway.ready) return state.SkipWithError("no call");
    for (auto _ : state)
        if (!gateway.Relay()) return state.SkipWithError("no speech");
}
BENCHMARK(BM_IntercomRelay)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The 5126 record's bytes (header, count and speech) over a loopback socket pair.
void BM_LoopbackPass(benchmark::State& state) {
    platform::SocketAddress bound{};
    const platform::SocketHandle listener = qmtest::OpenLoopbackStream(bound);
    const platform::SocketHandle sender = platform::OpenStreamSocket();
    if (listener == platform::kNoSocket || !platform::ConnectSocket(sender, bound)) return state.SkipWithError("no loopback");
    const platform::SocketHandle receiver = platform::AcceptOnSocket(listener, nullptr);
    const std::vector<std::uint8_t> bytes(8 + 4 + kSpeechBytes, 0x7F);
    std::vector<std::uint8_t> buffer(bytes.size());
    for (auto _ : state) {
        if (platform::SendOnSocket(sender, bytes.data(), static_cast<int>(bytes.size())) != static_cast<int>(bytes.size()))
            return state.SkipWithError("send failed");
        for (std::size_t got = 0; got < bytes.size();) {
            const int n = platform::ReceiveOnSocket(receiver, buffer.data(), static_cast<int>(bytes.size() - got));
            if (n <= 0) return state.SkipWithError("receive failed");
            got += static_cast<std::size_t>(n);
        }
    }
    for (platform::SocketHandle socket : {receiver, sender, listener}) platform::CloseSocketHandle(socket);
}
BENCHMARK(BM_LoopbackPass)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
