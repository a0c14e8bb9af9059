// The line side of CNuvo: the two queues one record at a time, paced by each record's pause and
// reply wait, the receive framing, and the polls and clock run from the idle pass.
#include <algorithm>

#include "common/qmtime.h"
#include "drivers/nuvodrv/nuvo.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/links/bridge.h"
#include "varkel/links/serialcode.h"

namespace {
constexpr const char* kSource = "nuvo";
constexpr int kOverflowLine = 1238;
}  // namespace

void CNuvo::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (!connected) return;
    CDeviceInterface::Trace("Nuvo Connected...");
    QueueRaw("*CFGDELAY50");
}

// Says 0 while the queue is holding, even with records waiting, so a 0 does not mean that the
// queues are empty.
int CNuvo::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_queue.PollSendState() == CPacedQueue<NuvoCommand>::kHolding) return 0;
    return m_queue.IsEmpty() ? 0 : 1;
}

// A record goes once, whether or not it was answered.
int CNuvo::ProcessCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // With the main queue empty only polls could go out; they wait until the menu timer has passed
    // 2000 ms. User commands are not held back.
    if (m_queue.CountFirst() == 0 && m_menuTimer.Elapsed() <= kMenuBusyMs) return 1;
    const bool open = PortOpen() != 0;
    std::unique_ptr<NuvoCommand> command = m_queue.TakeToSend(open);
    if (!command || !open) return 1;
    const std::string& bytes = command->bytes;
    // The trace leaves out the closing CR, which is still written. back() needs at least one byte
    // in the record.
    CDeviceInterface::Trace("\nsend Nuvo MSG: %.*s", static_cast<int>(bytes.size() - (bytes.back() == '\r')),
                            bytes.data());
    return Write(bytes.data(), static_cast<int>(bytes.size()));
}

// The core may hand over more than the buffer holds at once (a whole menu page): it is taken in
// pieces, each cut into lines before the next.
int CNuvo::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    // One piece is as much as TakeBytes accepts into an empty buffer: 1200 bytes go in as 511, 511
    // and 178.
    constexpr int kPiece = kBufferBytes - 1;
    for (int at = 0; at < count; at += kPiece) TakeBytes(bytes + at, std::min(kPiece, count - at));
    return 1;
}

void CNuvo::TakeBytes(const std::uint8_t* bytes, int count) {
    // Replies change zones and hooks that the core's threads use too.
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // When an unfinished line and the new bytes together pass 511, the unfinished line is dropped
    // and the new bytes are kept. The rest of the broken line is then skipped by the search for
    // '#'.
    if (m_buffer.Size() + count > kBufferBytes - 1) {
        AssertWrap(kSource, kOverflowLine);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, count);
    for (;;) {
        int start = 0;
        while (start < m_buffer.Size() && m_buffer[start] != '#') ++start;
        m_buffer.DropFront(start);
        if (m_buffer.Size() == 0) return;
        int end = 0;
        while (end < m_buffer.Size() && m_buffer[end] != '\r' && m_buffer[end] != '\n') ++end;
        // A line without its terminator stays in the buffer and is completed by a later call.
        if (end == m_buffer.Size()) return;
        // A complete line ends the reply wait, whatever it says; replies are not matched to the
        // command sent.
        m_queue.EndWait();
        // The text is copied out first, because DropFront removes it from the buffer before it is
        // parsed.
        const std::string line = m_buffer.Text(0, end);
        while (end < m_buffer.Size() && (m_buffer[end] == '\r' || m_buffer[end] == '\n')) ++end;
        m_buffer.DropFront(end);
        ParseLine(line);
    }
}

void CNuvo::QueuePoll(std::unique_ptr<NuvoCommand> command) {
    if (command && !command->bytes.empty()) m_queue.AddSecond(std::move(command));
}

// The two-digit family gets two polls per zone. The GC family gets three, keyed by zone, and the
// zone's earlier status polls are removed first so that repeated queries do not pile up.
void CNuvo::QueryZoneStatus(int zoneIndex) {
    const CAudioZone* zone = Zone(zoneIndex);
    if (!zone) return;
    const int id = zone->LogicalID();
    if (m_nType == kEssentia || m_nType == kConcerto) {
        QueuePoll(NuvoCommand::Zone(id, m_nType == kEssentia ? "CONSR" : "STATUS"));
        QueuePoll(NuvoCommand::Zone(id, "SETSR"));
        return;
    }
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_queue.RemoveIf([&](const NuvoCommand& queued) { return queued.kind == NuvoCommand::kStatus && queued.key == id; });
    const auto keyed = [&](std::unique_ptr<NuvoCommand> command) {
        command->key = id;
        command->kind = NuvoCommand::kStatus;
        QueuePoll(std::move(command));
    };
    keyed(NuvoCommand::Zone(id, "STATUS?"));
    keyed(NuvoCommand::Zone(id, "EQ?", NuvoCommand::kConfig));
    keyed(NuvoCommand::Zone(id, "STATUS?", NuvoCommand::kConfig));
}

// Starts a fresh round: polls left from the last one are cleared, so a slow line does not collect
// several rounds. QueryZoneStatus may take the lock again inside this one, so it must allow
// re-entry by the same thread.
void CNuvo::PollAllZones() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_pollTimer.Restart();
    m_queue.ClearSecond();
    for (int i = 0; i < NZones() && i < kMaxZones; ++i) {
        m_statusPending[static_cast<std::size_t>(i)] = 1;
        if (m_nType == kEssentia) QueuePoll(NuvoCommand::Zone(Zone(i)->LogicalID(), "CONSR"));
        else QueryZoneStatus(i);
    }
}

// Polls the other members of the zone's group; group 0 means none. Marking them pending keeps
// their replies from polling the group again, which would otherwise go round without end.
void CNuvo::PollGroup(int zoneIndex) {
    if (zoneIndex < 0 || zoneIndex >= kMaxZones) return;
    const int group = m_groups[static_cast<std::size_t>(zoneIndex)];
    if (group <= 0) return;
    const char* text = m_nType == kEssentia ? "CONSR" : m_nType == kConcerto ? "STATUS" : "STATUS?";
    for (int i = 0; i < NZones() && i < kMaxZones; ++i) {
        if (i == zoneIndex || m_groups[static_cast<std::size_t>(i)] != group) continue;
        m_statusPending[static_cast<std::size_t>(i)] = 1;
        QueuePoll(NuvoCommand::Zone(Zone(i)->LogicalID(), text));
    }
}

// The controller takes its clock as it stands, without '*' and ending in LF; it goes ahead of
// both queues.
void CNuvo::SendClock() {
    CBridge* bridge = CommThread();
    // Without a bridge the clock is skipped, and as OnComponentIdle restarts its timer anyway, the
    // next try comes an hour later.
    if (!bridge) return;
    CQMTime now;
    now.GetPresentTime(1);
    auto* code = new CSerialCode;
    code->SetData(NuvoCommand::Text("CFGTIME%04d,%02d,%02d,%02d,%02d\n", now.Year(), now.Month(), now.Day(),
                                    now.Hour(), now.Minute()));
    bridge->PushCommand(code);
}

// The first pass asks the version, polls the zones and sets the clock. After that only the
// two-digit family is polled from here, every 20 seconds; the GC family is not.
void CNuvo::OnComponentIdle() {
    if (m_bFirstIdle) {
        QueueRaw("*VER");
        PollAllZones();
        SendClock();
        m_clockTimer.Restart();
        m_bFirstIdle = 0;
    }
    if (!m_bGC && m_pollTimer.Elapsed() > kPollMs) {
        // With commands waiting, the timer is set to 15000 ms, so the round is tried again about 5
        // seconds later instead of after a full period.
        if (HasCommand()) m_pollTimer.SetElapsed(kPollRetryMs);
        else PollAllZones();
    }
    if (m_clockTimer.Elapsed() > kClockMs) {
        SendClock();
        m_clockTimer.Restart();
    }
    CAudioZoneCtlr::OnComponentIdle();
}
