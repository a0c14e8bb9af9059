#include "drivers/pk7drv/pk7receiver.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "drivers/pk7drv/pk7packet.h"
#include "drivers/pk7drv/pk7remote.h"
#include "drivers/pk7drv/pk7stream.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceproducer.h"

namespace {

constexpr int kOverflowLine = 1203;
// A frame of an inbound stream whose start byte went missing begins with this stream id.
constexpr std::uint8_t kLostStartStream = 0x80;
constexpr std::uint8_t kInboundBit = 0x80;
// Stream, sequence, length, checksum.
constexpr int kFrameOverhead = PK7Frame::kHeaderSize + 1;

}  // namespace

void CPK7Receiver::Receive(const std::uint8_t* bytes, int n) {
    m_received.Restart();
    if (!bytes || n <= 0) return;
    if (m_nHeld + n > kBufferSize) {
        m_nHeld = 0;
        AssertWrap("pk7device", kOverflowLine);
    }
    const int taken = std::min(n, kBufferSize - m_nHeld);
    std::memcpy(m_raw + m_nHeld, bytes, static_cast<std::size_t>(taken));
    m_nHeld += taken;
    while (ParseStep()) {
    }
}

bool CPK7Receiver::ParseStep() {
    CTraceProducer& trace = m_remote.LinkTrace();
    if (m_nHeld > 0 && m_raw[0] == kLostStartStream) InsertStart();
    DropUntilStart();
    while (m_nHeld >= 2 && m_raw[1] == PK7Frame::kStart) Drop(1);
    if (m_nHeld >= 2 && m_raw[1] == PK7Frame::kKeepAlive) {
        trace.Trace("Radio Keep-Alive");
        Drop(2);
        m_remote.EnsurePage();
        return true;
    }
    if (m_nHeld < 1 + PK7Frame::kHeaderSize) return false;
    const int unescaped = Unescape();
    if (unescaped < PK7Frame::kHeaderSize) return false;  // the header ends in a cut escape pair
    const int length = m_frame[2] | m_frame[3] << 8;
    if (length > kBufferSize) {
        trace.Trace("WARNING: Invalid Payload Size");
        Drop(1);
        const auto* next = static_cast<const std::uint8_t*>(std::memchr(m_raw, PK7Frame::kStart, static_cast<std::size_t>(m_nHeld)));
        Drop(next ? static_cast<int>(next - m_raw) : m_nHeld);
        return true;
    }
    if (unescaped < length + kFrameOverhead) {
        trace.Trace("Paritial RX2");
        return false;
    }
    std::uint8_t sum = 0;
    for (int i = 0; i < length + kFrameOverhead; ++i) sum = static_cast<std::uint8_t>(sum + m_frame[i]);
    const int span = 1 + m_rawEnds[length + kFrameOverhead - 1];
    if (sum != 0) {
        trace.Trace("WARNING: CheckSum Mismatch");
    } else {
        m_remote.EnsurePage();
        HandleFrame(m_frame[0], m_frame[1], m_frame + PK7Frame::kHeaderSize, length);
    }
    Drop(span);
    return true;
}

void CPK7Receiver::InsertStart() {
    // In a full buffer the last byte gives way; the frame it belonged to fails its checksum.
    const int kept = std::min(m_nHeld, kBufferSize - 1);
    std::memmove(m_raw + 1, m_raw, static_cast<std::size_t>(kept));
    m_raw[0] = PK7Frame::kStart;
    m_nHeld = kept + 1;
}

void CPK7Receiver::DropUntilStart() {
    int n = 0;
    while (n < m_nHeld && m_raw[n] != PK7Frame::kStart) {
        if (n > 0) m_remote.LinkTrace().Trace("WARNING: Unexpected byte in stream");
        ++n;
    }
    Drop(n);
}

int CPK7Receiver::Unescape() {
    int out = 0;
    int at = 1;
    while (at < m_nHeld && out < kBufferSize) {
        std::uint8_t byte = m_raw[at++];
        if (byte == PK7Frame::kEscape) {
            if (at >= m_nHeld) break;  // the pair's second byte has not come yet
            const std::uint8_t code = m_raw[at++];
            byte = code == PK7Frame::kEscapedStart ? PK7Frame::kStart : code == PK7Frame::kEscapedKeepAlive ? PK7Frame::kKeepAlive : PK7Frame::kEscape;
        }
        m_frame[out] = byte;
        m_rawEnds[out] = at - 1;
        ++out;
    }
    return out;
}

void CPK7Receiver::HandleFrame(std::uint8_t streamId, std::uint8_t sequence, const std::uint8_t* payload, int n) {
    CPK7Stream* stream = m_remote.FindStream(streamId);
    const bool inbound = (streamId & kInboundBit) != 0;
    if (stream && (n > 0 || inbound) && sequence != 0 && sequence != stream->ExpectedSequence()) {
        // A repeat, or a frame out of order: the remote learns again what comes next.
        m_remote.SendAck(streamId, stream->ExpectedSequence());
        return;
    }
    if (stream && n == 0 && !inbound) {
        m_remote.LinkTrace().Trace("RX ACK:%02X SEQ:%02X", streamId, sequence);
        stream->OnAck(sequence);
        return;
    }
    if (!stream && n == 0 && sequence == 0 && inbound) {
        m_remote.LinkTrace().Trace("Creating StreamID 0x%02X Inbound", streamId);
        auto opened = std::make_unique<CPK7Stream>(streamId, &m_remote, CPK7Stream::kInbound);
        opened->SetState(CPK7Stream::kReady);
        opened->SetExpectedSequence(1);
        m_remote.AppendStream(std::move(opened));
        m_remote.SendAck(streamId, 1);
        m_remote.OnInboundStream();
        return;
    }
    m_remote.OnMessage(payload, n);
    const std::uint8_t next = PK7Frame::NextSequence(sequence);
    m_remote.SendAck(streamId, next);
    // Looked up again: the message may have changed the remote's streams.
    if (CPK7Stream* after = m_remote.FindStream(streamId)) after->SetExpectedSequence(next);
}

void CPK7Receiver::Drop(int n) {
    if (n <= 0) return;
    n = std::min(n, m_nHeld);
    std::memmove(m_raw, m_raw + n, static_cast<std::size_t>(m_nHeld - n));
    m_nHeld -= n;
}
