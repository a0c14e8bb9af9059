#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drivers/pk7drv/pk7packet.h"
#include "drivers/pk7drv/pk7receiver.h"
#include "drivers/pk7drv/pk7remote.h"
#include "drivers/pk7drv/pk7sender.h"
#include "drivers/pk7drv/pk7stream.h"
#include "drivers/pk7drv/sim/pk7remotesimulator.h"
#include "platform/clock.h"
#include "tests/support/loopback.h"
#include "tests/support/temproot.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/traceproducer.h"
#include "varkel/runtime/traceserver.h"

namespace pk7test {

using Bytes = std::vector<std::uint8_t>;
using Sim = qmtest::PK7RemoteSimulator;

inline Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The controller's end of one remote's link: a loopback UDP socket standing in for the remote
// server's, the remote's streams and receive parser, and what reached the remote's page and
// message handling. The simulated remote is on the far end; time is the fake clock.
class LinkFixture : public testing::Test, public CPK7Sender, public CPK7Remote {
protected:
    LinkFixture() {
        CCallLog::Enable(true);
        CCallLog::Clear();
        EXPECT_TRUE(CTraceServer::Instance().Open((root.Path() / "trace.log").string()));
        trace.SetTraceOn(1);
        m_socket = qmtest::OpenLoopbackDatagram(m_address);
        EXPECT_NE(m_socket, platform::kNoSocket);
        EXPECT_TRUE(remote.IsOpen());
        remote.SetController(m_address);
    }
    ~LinkFixture() override {
        if (m_socket != platform::kNoSocket) platform::CloseSocketHandle(m_socket);
        CTraceServer::Instance().Close();
        CCallLog::Enable(false);
    }

    // CPK7Sender
    bool SendPacket(const CPK7Packet& packet, const platform::SocketAddress& peer) override {
        ++m_nSent;
        return packet.Send(m_socket, peer, &link);
    }
    bool SendAck(std::uint8_t streamId, std::uint8_t sequence, const platform::SocketAddress& peer) override {
        return SendPacket(CPK7Packet(streamId, sequence), peer);
    }
    // CPK7Remote
    CTraceProducer& LinkTrace() override { return trace; }
    CPK7Stream* FindStream(std::uint8_t streamId) override {
        for (auto& stream : streams)
            if (stream->StreamID() == streamId) return stream.get();
        return nullptr;
    }
    void AppendStream(std::unique_ptr<CPK7Stream> stream) override { streams.push_back(std::move(stream)); }
    void SendAck(std::uint8_t streamId, std::uint8_t sequence) override { SendAck(streamId, sequence, remote.Address()); }
    void EnsurePage() override { ++pagesEnsured; }
    void OnInboundStream() override { ++inboundOpens; }
    void OnMessage(const std::uint8_t* payload, int n) override { messages.emplace_back(payload, payload + n); }
    const CPK7ResourceFile* FontFile() override { return fonts; }
    std::uint16_t NextDrawingNumber() override { return drawingNumber++; }

    CPK7Stream& AddStream(std::uint8_t id, int kind) {
        streams.push_back(std::make_unique<CPK7Stream>(id, this, kind));
        return *streams.back();
    }
    // The remote takes what the controller sent, and the controller what the remote sent back.
    void Exchange() {
        remote.Take(m_nSent - remote.datagramsIn);
        Collect();
    }
    void Collect() {
        for (const std::string& datagram : qmtest::ReceiveDatagrams(m_socket, remote.datagramsOut - m_nReceived)) {
            ++m_nReceived;
            receiver.Receive(reinterpret_cast<const std::uint8_t*>(datagram.data()), static_cast<int>(datagram.size()));
        }
    }
    // Time passes; every stream has its turn, and the two ends exchange what that sent.
    bool Turn(std::uint32_t ms = 0) {
        clock.Advance(ms);
        const bool sent = PumpAll();
        Exchange();
        return sent;
    }
    bool PumpAll() {
        bool sent = false;
        for (auto& stream : streams) sent = stream->Pump(*this, remote.Address()) || sent;
        return sent;
    }
    // The frames the controller sent on a stream (acknowledgements of the remote's streams and
    // open requests included).
    std::vector<Sim::Frame> FramesOn(std::uint8_t stream) const {
        std::vector<Sim::Frame> on;
        std::copy_if(remote.frames.begin(), remote.frames.end(), std::back_inserter(on), [&](const Sim::Frame& f) { return f.stream == stream; });
        return on;
    }
    std::string Traces() const { return root.ReadFile("trace.log"); }
    int TraceCount(const std::string& text) const {
        const std::string log = Traces();
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    bool Traced(const std::string& text) const { return TraceCount(text) > 0; }

    qmtest::TempRoot root;
    platform::FakeClock clock;
    CTraceProducer trace{CQMString("PK7")};
    CGeneralCommThread link;
    Sim remote;
    std::vector<std::unique_ptr<CPK7Stream>> streams;
    CPK7Receiver receiver{*this};
    std::vector<Bytes> messages;
    const CPK7ResourceFile* fonts = nullptr;
    std::uint16_t drawingNumber = 0;
    int pagesEnsured = 0;
    int inboundOpens = 0;

private:
    platform::SocketHandle m_socket = platform::kNoSocket;
    platform::SocketAddress m_address;
    int m_nSent = 0;
    int m_nReceived = 0;
};

}  // namespace pk7test
