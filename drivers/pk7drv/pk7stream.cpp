/*
 * Delivers a stream's packets in order over a link that may lose them. Packets wait in m_queue,
 * with sequence 0 until they are numbered, and Pump moves the stream on by its state. An opening
 * stream repeats its open until the remote answers with 1; a ready one numbers and sends up to two
 * packets; a waiting one resends the head until OnAck frees it. The retry count and the send timer
 * are shared by opening and resending, and the measured delays feed the packet that
 * SendSpeedPacket queues.
 */
#include "drivers/pk7drv/pk7stream.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <vector>

#include "common/qmfile.h"
#include "drivers/pk7drv/pk7remote.h"
#include "drivers/pk7drv/pk7sender.h"
#include "varkel/runtime/traceproducer.h"

namespace {

constexpr std::uint32_t kOpenIntervalMs = 500;
constexpr int kResendDelayMs = 250;
// After an acknowledgement that matches nothing in flight, the head goes again soon.
constexpr int kUnmatchedResendDelayMs = 50;
constexpr int kMaxRetries = 5;
constexpr int kInFlight = 2;

constexpr std::uint8_t kMeasurementCommand = 13;
constexpr std::uint8_t kLongLength = 255;
constexpr int kMeasurementBody = 1400;
// The 4 are the command byte, the length byte and the 16-bit length ahead of the body.
constexpr int kMeasurementPayload = kMeasurementBody + 4;
constexpr std::uint32_t kRateWindowMs = 1000;
constexpr int kRateMinimumBytes = 10000;

}  // namespace

CPK7Stream::CPK7Stream(std::uint8_t streamId, CPK7Remote* owner, int kind) : m_pOwner(owner), m_nStreamID(streamId), m_nKind(kind) {}

CTraceProducer& CPK7Stream::Trace() const { return m_pOwner->LinkTrace(); }

CPK7Packet* CPK7Stream::LastOpenPacket(int n) {
    if (!m_queue.empty()) {
        CPK7Packet* last = m_queue.back().get();
        // A numbered packet may already be with the remote, so it must not grow. At 1300 encoded
        // bytes, 99 more still fit, while 100 would reach the room and open a new packet.
        if (last->Sequence() == 0 && last->EncodedLength() + n < kPacketRoom) return last;
    }
    return NewPacket();
}

CPK7Packet* CPK7Stream::NewPacket() {
    m_queue.push_back(std::make_unique<CPK7Packet>(m_nStreamID, 0));
    return m_queue.back().get();
}

bool CPK7Stream::SendFile(const CQMString& path) {
    CQMFile file(path);
    if (!file.Open(CQMFile::kRead)) return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.GetLength()));
    // A file that ends early is not half sent: the remote would wait for the rest for ever.
    if (!file.ReadBytes(bytes.data(), static_cast<int>(bytes.size()))) return false;
    SendBuffer(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

void CPK7Stream::SendBuffer(const std::uint8_t* data, int length) {
    // A buffer of 2500 bytes makes four packets: the length, then 1024, 1024 and 452 bytes.
    NewPacket()->PutLong(static_cast<std::uint32_t>(length));
    for (int at = 0; at < length; at += kFileChunk) NewPacket()->PutBytes(data + at, std::min(kFileChunk, length - at));
}

// Drops all that was queued, so the caller queues it again. The next sequence can stay as it is,
// since OnAck sets it to 1 when the open is answered.
void CPK7Stream::Restart() {
    ++m_nRestarts;
    m_nState = kOpening;
    m_nRetries = 0;
    m_nFontSize = 0;
    m_queue.clear();
}

bool CPK7Stream::Pump(CPK7Sender& server, const platform::SocketAddress& peer) {
    switch (m_nState) {
        case kOpening: return PumpOpening(server, peer);
        case kReady: return PumpReady(server, peer);
        case kWaiting: return PumpWaiting(server, peer);
        default: return false;  // failed or complete: the owner removes or restarts the stream
    }
}

bool CPK7Stream::PumpOpening(CPK7Sender& server, const platform::SocketAddress& peer) {
    if (m_sendTimer.Elapsed() <= kOpenIntervalMs) return false;
    Trace().Trace("Open Stream");
    // An acknowledgement with sequence 0 serves as the open request.
    server.SendAck(m_nStreamID, 0, peer);
    m_sendTimer.Restart();
    CountRetry();
    return true;
}

bool CPK7Stream::PumpReady(CPK7Sender& server, const platform::SocketAddress& peer) {
    if (m_queue.empty()) return false;
    const std::size_t n = std::min<std::size_t>(kInFlight, m_queue.size());
    for (std::size_t i = 0; i < n; ++i) {
        CPK7Packet& packet = *m_queue[i];
        // Numbers are given only on this send, so packets queued again after a lost stream get new
        // ones here.
        packet.SetSequence(m_nNextSequence);
        m_nNextSequence = PK7Frame::NextSequence(m_nNextSequence);
        Trace().Trace("(1)TX STRM:0x%02X SEQ:0x%02X %d BYTES", m_nStreamID, packet.Sequence(), packet.EncodedLength());
        packet.MarkSent();
        server.SendPacket(packet, peer);
    }
    m_nResendDelay = kResendDelayMs;
    m_sendTimer.Restart();
    m_nState = kWaiting;
    return true;
}

bool CPK7Stream::PumpWaiting(CPK7Sender& server, const platform::SocketAddress& peer) {
    if (m_queue.empty()) {
        m_nState = kReady;
        return false;
    }
    if (m_sendTimer.Elapsed() <= static_cast<std::uint32_t>(m_nResendDelay)) return false;
    CPK7Packet& head = *m_queue.front();
    // A head without a number cannot be resent; PumpReady has to number it first.
    if (head.Sequence() == 0) {
        m_nState = kReady;
        return true;
    }
    Trace().Trace("(2)TX STRM:0x%02X SEQ:0x%02X %d BYTES", m_nStreamID, head.Sequence(), head.EncodedLength());
    // Only the head is repeated. If the second packet was lost too, it becomes the head once the
    // first is acknowledged, and then gets its own resends.
    server.SendPacket(head, peer);
    m_nResendDelay = kResendDelayMs;
    CountRetry();
    ++m_nResends;
    m_sendTimer.Restart();
    return true;
}

void CPK7Stream::CountRetry() {
    // The check comes before the increment: six counts in a row pass, and the seventh finds 6 and
    // fails the stream.
    if (m_nRetries > kMaxRetries) m_nState = kFailed;
    ++m_nRetries;
}

void CPK7Stream::OnAck(std::uint8_t sequence) {
    switch (m_nState) {
        case kOpening:
            if (sequence != 1) return;
            m_nState = kReady;
            m_nNextSequence = 1;
            // The opens' retries are spent: the packets get their own five.
            m_nRetries = 0;
            return;
        case kWaiting: AckWaiting(sequence); return;
        default:
            if (sequence == m_nNextSequence) return;
            // With nothing in flight, the remote's number is taken over for the next packet.
            Trace().Trace("Resetting Sequence to 0x%02X", sequence);
            m_nNextSequence = sequence;
    }
}

void CPK7Stream::AckWaiting(std::uint8_t sequence) {
    if (sequence == 0) {
        // The remote lost the stream: everything goes again, numbered from a fresh open.
        for (auto& packet : m_queue) packet->SetSequence(0);
        // The retries are not cleared here; OnAck does that once the open is answered.
        m_nState = kOpening;
        return;
    }
    // The remote names the sequence it expects next, which acknowledges every packet before it.
    // With two in flight, the second one's number frees the first alone, and the number after that
    // frees both.
    std::size_t acknowledged = 0;
    bool matched = false;
    for (const auto& packet : m_queue) {
        if (!packet->Sent()) break;
        ++acknowledged;
        if (PK7Frame::NextSequence(packet->Sequence()) == sequence) {
            matched = true;
            break;
        }
    }
    if (!matched) {
        // A remote that expects 1 has just opened the stream, so PumpReady numbers the queue again
        // from 1.
        if (sequence == 1) {
            m_nNextSequence = 1;
            m_nState = kReady;
        }
        m_sendTimer.Restart();
        m_nResendDelay = kUnmatchedResendDelayMs;
        return;
    }
    // Must be read before the restart below. It counts from the latest send, resend or
    // acknowledgement.
    KeepDelay(static_cast<int>(m_sendTimer.Elapsed()));
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(acknowledged));
    m_sendTimer.Restart();
    m_nRetries = 0;
    // If the second packet is still in flight, the stream goes on waiting for it instead of
    // sending more.
    m_nState = !m_queue.empty() && m_queue.front()->Sent() ? kWaiting : kReady;
    // A download is complete as soon as its queue runs empty, so all its packets must be queued
    // before the last one is acknowledged.
    if (m_queue.empty() && CPK7Stream::IsDownload(m_nStreamID)) {
        Trace().Trace("Stream ID %d closed (complete)", m_nStreamID);
        m_nState = kComplete;
    }
}

void CPK7Stream::KeepDelay(int delay) {
    m_delays[static_cast<std::size_t>(m_nDelayIndex)] = delay;
    m_nDelayIndex = (m_nDelayIndex + 1) % kDelayRing;
    // A delay of 0 goes into the ring but never becomes the smallest.
    if (delay != 0 && delay < m_nMinDelay) m_nMinDelay = delay;
    m_nMaxDelay = std::max(m_nMaxDelay, delay);
}

// Always divides by 100: after a reset, ten delays of 50 ms average 5.
int CPK7Stream::AverageDelay() const { return std::accumulate(m_delays.begin(), m_delays.end(), 0) / kDelayRing; }

void CPK7Stream::ResetStats() {
    m_nBytes = 0;
    m_nBitRate = 0;
    m_nResends = 0;
    m_nRestarts = 0;
    m_nMaxDelay = 0;
    m_delays.fill(0);
    m_nDelayIndex = 0;
    m_nMinDelay = kNoSmallestDelay;
    m_statsTimer.Restart();
}

void CPK7Stream::SendSpeedPacket() {
    const std::uint32_t elapsed = m_statsTimer.Elapsed();
    // Both limits must be passed, or the window keeps growing: seven packets count 9800 bytes and
    // are too few, eight count 11200.
    if (elapsed > kRateWindowMs && m_nBytes > kRateMinimumBytes) {
        // Bytes times 8000 over milliseconds gives bits per second: 14000 bytes in 1120 ms are
        // 100000. The product is 64-bit because 300000 bytes would already overflow an int.
        m_nBitRate = static_cast<int>(static_cast<std::int64_t>(m_nBytes) * 8000 / elapsed);
        m_statsTimer.Restart();
        m_nBytes = 0;
    }
    m_nBytes += kMeasurementBody;
    CPK7Packet* packet = NewPacket();
    packet->PutByte(kMeasurementCommand);
    packet->PutByte(kLongLength);
    packet->PutShort(kMeasurementBody);
    // The values carry no tags, so their order is part of the format.
    for (int value : {m_nBitRate, m_nResends, m_nRestarts, m_nMinDelay, AverageDelay(), m_nMaxDelay})
        packet->PutLong(static_cast<std::uint32_t>(value));
    packet->PadTo(kMeasurementPayload);
}
