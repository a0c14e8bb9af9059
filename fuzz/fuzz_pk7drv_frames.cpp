// A handheld remote's receive side: the input's pieces (see ForEachChunk) are its datagrams. The
// remote has the command stream open with packets in flight and a download stream opening, so
// that acknowledgements reach every state; streams it opens itself are added as it asks. The
// buffer never holds more than its size, and each stream takes its turn after every datagram.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "drivers/pk7drv/pk7packet.h"
#include "drivers/pk7drv/pk7receiver.h"
#include "drivers/pk7drv/pk7remote.h"
#include "drivers/pk7drv/pk7sender.h"
#include "drivers/pk7drv/pk7stream.h"
#include "fuzz/fuzzinput.h"
#include "platform/clock.h"
#include "varkel/runtime/traceproducer.h"

namespace {

class FuzzRemote : public CPK7Remote, public CPK7Sender {
public:
    FuzzRemote() {
        auto command = std::make_unique<CPK7Stream>(0, this, CPK7Stream::kCommand);
        command->OnAck(1);
        for (int i = 0; i < 3; ++i) command->NewPacket()->PutLong(0x7E241B00u + static_cast<std::uint32_t>(i));
        command->Pump(*this, {});
        AppendStream(std::move(command));
        auto download = std::make_unique<CPK7Stream>(5, this, CPK7Stream::kDownload);
        const std::uint8_t data[3000] = {};
        download->SendBuffer(data, sizeof data);
        AppendStream(std::move(download));
    }
    CTraceProducer& LinkTrace() override { return m_trace; }
    CPK7Stream* FindStream(std::uint8_t streamId) override {
        for (auto& stream : m_streams)
            if (stream->StreamID() == streamId) return stream.get();
        return nullptr;
    }
    void AppendStream(std::unique_ptr<CPK7Stream> stream) override { m_streams.push_back(std::move(stream)); }
    void SendAck(std::uint8_t streamId, std::uint8_t sequence) override { CPK7Packet(streamId, sequence).Frame(); }
    void EnsurePage() override {}
    void OnInboundStream() override {}
    void OnMessage(const std::uint8_t* payload, int n) override {
        if (n < 0 || n > CPK7Receiver::kBufferSize || (n > 0 && !payload)) std::abort();
        volatile std::uint8_t sum = 0;
        for (int i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + payload[i]);
    }
    // The receive side draws nothing: no fonts, and drawings need no numbers.
    const CPK7ResourceFile* FontFile() override { return nullptr; }
    std::uint16_t NextDrawingNumber() override { return 0; }
    bool SendPacket(const CPK7Packet& packet, const platform::SocketAddress&) override { return !packet.Frame().empty(); }
    bool SendAck(std::uint8_t streamId, std::uint8_t sequence, const platform::SocketAddress&) override {
        return SendPacket(CPK7Packet(streamId, sequence), {});
    }
    void Turn() {
        for (auto& stream : m_streams) stream->Pump(*this, {});
    }

private:
    CTraceProducer m_trace{CQMString("PK7")};
    std::vector<std::unique_ptr<CPK7Stream>> m_streams;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    static platform::FakeClock clock;
    FuzzRemote remote;
    CPK7Receiver receiver(remote);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        receiver.Receive(piece, static_cast<int>(n));
        if (receiver.Held() < 0 || receiver.Held() > CPK7Receiver::kBufferSize) std::abort();
        clock.Advance(260);
        remote.Turn();
    });
    return 0;
}
