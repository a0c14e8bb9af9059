/*
 * Keeps the slot table, queues commands for the changer and cuts its byte stream into packets. A
 * command stays at the head of m_queue while it is in flight: HasCommand decides whether it may
 * go, ProcessCommand writes it, and Acknowledge or the last time-out removes it. Received bytes
 * run from ProcessIncomingData through CutPackets to ProcessPacket, which passes checked packets
 * to HandleMessage. Handlers leave flags behind, and OnComponentIdle turns these into broadcasts.
 */
#include "drivers/sonydrv/sony400.h"

#include <algorithm>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/sonydrv/sonychecksum.h"
#include "drivers/sonydrv/sonyhex.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "sony400";
}

CSony400::CSony400(CSystemComponentDef* def)
    : CDVDPlayer(def, kSlots),
      CDeviceInterface(256, 5000, TypeName()),
      m_queue(*this, "WARNING: Timeout waiting for ACK") {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    // Disc numbers are stored from 0, while packets and lists count from 1.
    for (int i = 0; i < kSlots; ++i) m_discs[static_cast<std::size_t>(i)].m_nNumber = i;
}

int CSony400::ReadData(CQMFile* file, int version) {
    if (!CSystemComponent::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    RegisterEventServer();
    CDVDPlayer::ReadDiscInfo();
    return 1;
}

int CSony400::WriteData(CQMFile* file, int version) {
    return CSystemComponent::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

// The discs follow one another in slot order without a count, so this loop and the one in
// WriteDiscInfo must cover the same slots. A failure stops at once and leaves the discs already
// read in place.
int CSony400::ReadDiscInfo(CQMFile* file, int version) {
    for (CDisc& disc : m_discs)
        if (!disc.Read(file, version)) return 0;
    return 1;
}

int CSony400::WriteDiscInfo(CQMFile* file, int version) {
    for (const CDisc& disc : m_discs)
        if (!disc.Write(file, version)) return 0;
    return 1;
}

// Takes a position from 0. ReportedDisc relies on the null for positions out of range, such as -1
// from a reported disc number 0.
CDisc* CSony400::Disc(int position) {
    return position >= 0 && position < kSlots ? &m_discs[static_cast<std::size_t>(position)] : nullptr;
}

int CSony400::LoadList(CQMMSG* record) {
    int loaded = 0;
    // The count goes into the record ahead of the entries, so the loaded slots are counted in a
    // pass of their own.
    for (const CDisc& disc : m_discs) loaded += disc.m_bLoaded ? 1 : 0;
    record->PutInt(ID());
    record->PutInt(loaded);
    for (int i = 0; i < kSlots; ++i) {
        const CDisc& disc = m_discs[static_cast<std::size_t>(i)];
        if (!disc.m_bLoaded) continue;
        record->PutInt(i + 1);
        record->PutInt(disc.m_nType);
        record->PutString(disc.Name());
    }
    return 1;
}

void CSony400::OnComponentIdle() {
    if (m_bDiscInfoChanged) {
        // Cleared before the broadcast, so that a change noted while it runs is kept for the next
        // pass.
        m_bDiscInfoChanged = 0;
        BroadcastDiscInfo();
    }
    if (m_bStatusChanged) {
        m_bStatusChanged = 0;
        BroadcastStatus();
    }
    // The poll waits until the queue is empty, so it never piles up behind commands still waiting
    // for an answer.
    if (CommThread() && m_queue.IsEmpty() && m_idlePoll.Elapsed() > kIdlePollMs) {
        Queue(std::make_unique<CSonyCommand>(0x8C));
        m_idlePoll.Restart();
    }
}

void CSony400::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (!connected) return;
    Trace("Connected: Addinng Init()");
    Queue(std::make_unique<CSonyCommand>(CSonyCommand::kCategory, 0x60, 0x01));
    Queue(std::make_unique<CSonyCommand>(CSonyCommand::kCategory, 0x62, 0x02));
    Queue(std::make_unique<CSonyCommand>(0x8C));
    Queue(std::make_unique<CSonyCommand>(0x82));
    // Loaded discs were just asked for, so the idle poll starts a full interval from here.
    m_idlePoll.Restart();
}

// Returns 1 only when a command may be written now. After a time-out it returns 0 even though the
// command is still queued; the next pass sends it.
int CSony400::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    switch (m_queue.PollSendState()) {
        case CPacedQueue<CSonyCommand>::kHolding: return 0;
        case CPacedQueue<CSonyCommand>::kTimedOut:
            // The same command goes again on the next pass, until its sixth time-out.
            if (CSonyCommand* head = m_queue.Head(); head && ++head->m_nRetries > kMaxRetries) m_queue.DropHead();
            return 0;
        case CPacedQueue<CSonyCommand>::kReady: break;
    }
    return m_queue.IsEmpty() ? 0 : 1;
}

int CSony400::ProcessCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    CSonyCommand* head = m_queue.Head();
    if (!head || !CommThread()) return 0;
    const int result = Write(head->m_bytes, head->m_nLength);
    Trace("SEND: %s", HexText(head->m_bytes, head->m_nLength).c_str());
    // The head is only marked as sent, not removed, so that it can be written again. The wait
    // comes from a member because CSony7000 sets a longer one.
    m_queue.NoteSent(0, m_nAckTimeoutMs);
    return result;
}

int CSony400::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    // A line that delivers more than the buffer's room at once (a burst while the comm thread was
    // busy) loses nothing: the bytes go in by what fits, and the packets are cut after each piece.
    // Cutting always leaves room, since a packet never counts more than the buffer holds.
    while (n > 0) {
        // With 250 bytes of a 256-byte packet held and 10 arriving, 6 go in and complete it, the
        // cut empties the buffer, and the other 4 follow.
        const int piece = std::min(n, m_buffer.Room());
        m_buffer.Append(bytes, piece);
        bytes += piece;
        n -= piece;
        CutPackets();
    }
    return 1;
}

void CSony400::CutPackets() {
    while (m_buffer.Size() > 0) {
        const std::uint8_t first = m_buffer[0];
        if (first == kAck || first == kNack) {
            ProcessPacket(1);
            continue;
        }
        if (first != CSonyCommand::kStart) {
            // Bytes that can't begin anything are dropped one by one until a start or an answer
            // byte comes up.
            m_buffer.DropFront(1);
            continue;
        }
        if (m_buffer.Size() < 2) break;
        // The count leaves out the start byte, itself and the checksum: a count of 9 means 12
        // bytes. The largest count that fits the buffer is 253.
        const int length = m_buffer[1] + 3;
        // A count the buffer could never hold is no packet start.
        if (length > kBufferSize) {
            m_buffer.DropFront(1);
            continue;
        }
        if (m_buffer.Size() < length) break;
        ProcessPacket(length);
    }
}

void CSony400::ProcessPacket(int length) {
    if (m_buffer.Size() < length || length < 1) {
        AssertWrap(kSource, 557);
        return;
    }
    const std::uint8_t* packet = m_buffer.Data();
    if (packet[0] == CSonyCommand::kStart) {
        const int n = packet[1];
        // The shortest packet with a code has 5 bytes: start, count, category, code and checksum.
        // The length test comes first, since packet[3] of a shorter one would not be a code.
        if (length < 5 || SonyChecksum(packet, n) != packet[n + 2]) {
            // A damaged packet is no answer: the wait for one goes on.
            Trace("WARNING: Bad Checksum: %s", HexText(packet, length).c_str());
        } else {
            // Any packet with a good checksum counts as the answer to the command in flight,
            // whatever its code.
            Acknowledge(packet[0]);
            HandleMessage(packet[3], packet + 4, length - 5);
        }
    } else {
        Acknowledge(packet[0]);
    }
    // Dropped last, because packet and the parameters given to HandleMessage point into the
    // buffer.
    m_buffer.DropFront(length);
}

void CSony400::Acknowledge(std::uint8_t answer) {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    switch (answer) {
        case kAck: Trace("ACK"); break;
        case kNack: Trace("NACK"); break;
        case CSonyCommand::kStart: break;
        default: Trace("WARNING: Unknown Message Type"); return;
    }
    // When Release returns false the head stays where it is, so such a report removes no command
    // from the queue.
    if (!m_queue.Release()) return;
    CSonyCommand* head = m_queue.Head();
    // Refused: the same command goes again on the next pass, within its six tries.
    if (answer == kNack && head && ++head->m_nRetries <= kMaxRetries) return;
    m_queue.DropHead();
}
