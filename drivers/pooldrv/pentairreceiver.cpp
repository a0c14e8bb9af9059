#include "drivers/pooldrv/pentairreceiver.h"

#include <algorithm>
#include <cstring>

#include "drivers/pooldrv/pentairframe.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceproducer.h"

CPentairReceiver::CPentairReceiver(CTraceProducer& trace, CHandlers handlers) : m_trace(trace), m_handlers(std::move(handlers)) {}

void CPentairReceiver::SetHouseCode(int code) {
    m_nHouseCode = code;
    m_nCandidate = code;
}

void CPentairReceiver::ResetHouseCode() {
    m_nCandidate = 0;
    m_nCandidateCount = 0;
    m_bLearning = true;
}

void CPentairReceiver::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return;
    if (count > kBufferSize) {
        m_trace.Trace("WARNING: Too much incoming data (%d)", count);
        count = kBufferSize;
    }
    if (m_nCount + count > kBufferSize - 1) {
        m_trace.Trace("WARNING: Buffer Overflow");
        m_nCount = 0;
    }
    std::memcpy(m_buffer.data() + m_nCount, bytes, static_cast<std::size_t>(count));
    m_nCount += count;

    while (m_nCount >= 4) {
        const int at = FindPreamble();
        if (at < 0) return;
        // A status broadcast comes after the bus's idle bytes; one behind other bytes is an echo
        // of a frame cut short.
        const bool drop = at + pentair::kActionAt < m_nCount && m_buffer[static_cast<std::size_t>(at + pentair::kActionAt)] == pentair::kActionStatus &&
                          at >= 4 && !IdleBefore(at);
        Discard(at);
        if (m_nCount < pentair::kHeader) return;
        const int size = m_buffer[pentair::kLengthAt] + pentair::kOverhead;
        if (m_nCount < size) return;
        if (m_handlers.frameSeen) m_handlers.frameSeen();
        if (!drop) ProcessMessage(m_buffer.data(), size);
        Discard(size);
    }
}

int CPentairReceiver::FindPreamble() const {
    static constexpr std::uint8_t kPreamble[] = {0xFF, 0x00, 0xFF, 0xA5};
    const auto end = m_buffer.begin() + m_nCount;
    const auto at = std::search(m_buffer.begin(), end, std::begin(kPreamble), std::end(kPreamble));
    return at == end ? -1 : static_cast<int>(at - m_buffer.begin());
}

bool CPentairReceiver::IdleBefore(int at) const {
    return std::all_of(m_buffer.begin() + at - 4, m_buffer.begin() + at, [](std::uint8_t b) { return b == 0xFF; });
}

void CPentairReceiver::Discard(int n) {
    std::memmove(m_buffer.data(), m_buffer.data() + n, static_cast<std::size_t>(m_nCount - n));
    m_nCount -= n;
}

void CPentairReceiver::ProcessMessage(const std::uint8_t* frame, int size) {
    const std::uint8_t action = frame[pentair::kActionAt];
    if (!pentair::ChecksumHolds(frame, size)) {
        m_trace.Trace("WARNING: Bad Checksum, opcode %02X, packet size %d", action, size);
        AssertWrap("pentairreceiver", __LINE__);
        return;
    }
    const int code = frame[pentair::kHouseCodeAt];
    if (action == pentair::kActionStatus) Learn(code);
    const std::uint8_t source = frame[pentair::kSourceAt];
    const bool pumpStatus = action == pentair::kActionPump && (source & 0xF0) == 0x60;
    if (code != m_nHouseCode && !pumpStatus) return;
    m_trace.Trace("Recv MSG: %s", pentair::TraceHex(frame, size).c_str());
    if (m_handlers.message) m_handlers.message(frame, size);
}

void CPentairReceiver::Learn(int code) {
    if (code != m_nCandidate) m_bLearning = true;
    if (!m_bLearning) return;
    if (code == m_nCandidate) {
        ++m_nCandidateCount;
    } else {
        m_nCandidate = code;
        m_nCandidateCount = 0;
    }
    if (m_nCandidateCount < kLearnCount) return;
    m_bLearning = false;
    if (m_nCandidate == m_nHouseCode) return;
    m_nHouseCode = m_nCandidate;
    m_trace.Trace("HOUSE CODE IS: %d", m_nHouseCode);
    if (m_handlers.houseCodeChanged) m_handlers.houseCodeChanged(m_nHouseCode);
}
