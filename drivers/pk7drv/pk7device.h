#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "drivers/pk7drv/pk7receiver.h"
#include "drivers/pk7drv/pk7remote.h"
#include "drivers/pk7drv/pk7stream.h"
#include "platform/socket.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CPK7Server;

// One handheld remote (type 22001): a client of the remote server, known by its hardware address
// and reached at its socket address. The server hands it its datagrams and its service turns.
class CPK7Device : public CSystemComponent, public CBridgeClient, public CTraceProducer, public CPK7Remote {
public:
    static constexpr int kType = 22001;
    static constexpr int kHardwareAddressSize = 6;
    using HardwareAddress = std::array<std::uint8_t, kHardwareAddressSize>;

    explicit CPK7Device(CSystemComponentDef* def);

    // Keeps the server the bridge belongs to, which the remote's streams send through.
    void SetBridge(CBridge* bridge) override;
    void UpdateTraceName();
    // A datagram from this remote.
    void Receive(const std::uint8_t* bytes, int n) { m_receiver.Receive(bytes, n); }
    // One turn of the remote's streams: true when one sent something.
    bool Service(CPK7Server& server);

    const HardwareAddress& MacAddress() const { return m_mac; }
    void SetMacAddress(const HardwareAddress& mac) { m_mac = mac; }
    const platform::SocketAddress& Peer() const { return m_peer; }
    void SetPeer(const platform::SocketAddress& peer) { m_peer = peer; }

    // CPK7Remote
    CTraceProducer& LinkTrace() override { return *this; }
    CPK7Stream* FindStream(std::uint8_t streamId) override;
    void AppendStream(std::unique_ptr<CPK7Stream> stream) override { m_streams.push_back(std::move(stream)); }
    void SendAck(std::uint8_t streamId, std::uint8_t sequence) override;
    void EnsurePage() override {}
    void OnInboundStream() override {}
    void OnMessage(const std::uint8_t*, int) override {}
    const CPK7ResourceFile* FontFile() override;
    std::uint16_t NextDrawingNumber() override;

private:
    CPK7Server* m_pServer = nullptr;
    HardwareAddress m_mac{};
    platform::SocketAddress m_peer;
    std::vector<std::unique_ptr<CPK7Stream>> m_streams;
    CPK7Receiver m_receiver{*this};
    std::uint16_t m_nDrawingNumber = 0;
    CQMTimer m_drawingTimer;
};
