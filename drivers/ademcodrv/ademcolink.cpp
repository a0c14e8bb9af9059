// The panel's line: packets cut at CR LF, lines whose checksum fails kept as printer text, one
// status request awaiting its reply at a time, and the status polling with its fast window.
#include "drivers/ademcodrv/ademcocontroller.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/traceserver.h"

void CAdemcoController::Connected(int connected) {
    // A new link starts with a fast polling window to fill in the states; a lost one marks every
    // partition.
    CBridgeClient::Connected(connected);
    if (connected) OpenFastPoll(kStartWindowMs);
    else SetStateEverywhere(CSecPartition::kLinkLost);
}

int CAdemcoController::HasCommand() { return m_commands.Empty() ? 0 : 1; }

int CAdemcoController::ProcessCommand() {
    // The command stays queued until the reply or its time-out clears the flag.
    if (m_bWaiting) return 1;
    std::unique_ptr<CAdemcoCommand> command = m_commands.Take();
    if (!command) return 1;
    SendPacket(*command);
    return 1;
}

int CAdemcoController::ProcessStatusQuery() {
    {
        // The lock has to be released before StatusRequest, which takes the same mutex again;
        // std::mutex isn't recursive, so holding it would deadlock.
        std::lock_guard<std::mutex> lock(m_timerLock);
        if (m_bFastPoll && m_fastPollTimer.Elapsed() > m_nFastPollMs) {
            m_bFastPoll = false;
            SetStatusQueryPeriod(kSlowPollMs);
        }
    }
    if (m_bWaiting) return 1;
    // A new round is queued only when the last one is used up. Each call sends one request, so a
    // round of three takes three calls.
    if (m_status.Empty()) StatusRequest();
    std::unique_ptr<CAdemcoCommand> request = m_status.Take();
    if (!request) return 1;
    SendPacket(*request);
    return 1;
}

// Restarts the window even when one is already open. It takes m_timerLock itself, so a caller must
// not hold it.
void CAdemcoController::OpenFastPoll(std::uint32_t ms) {
    std::lock_guard<std::mutex> lock(m_timerLock);
    SetStatusQueryPeriod(kFastPollMs);
    m_fastPollTimer.Restart();
    m_nFastPollMs = ms;
    m_bFastPoll = true;
}

void CAdemcoController::StatusRequest() {
    m_status.Clear();
    // With no partitions yet the zone-to-partition report is needed at once, as it is what makes
    // them; otherwise it is asked for only after kZonePartitionMs.
    bool zonePartitions = NPartitions() == 0;
    {
        std::lock_guard<std::mutex> lock(m_timerLock);
        zonePartitions = zonePartitions || m_zonePartitionTimer.Elapsed() > kZonePartitionMs;
        if (zonePartitions) m_zonePartitionTimer.Restart();
    }
    // First in the round, because ArmingReport skips partitions that don't exist yet.
    if (zonePartitions) QueueStatus('z', 'p');
    QueueStatus('a', 's');
    QueueStatus('z', 's');
}

// After a time-out every report is asked for again, the zone-to-partition one included.
void CAdemcoController::QueueFullStatus() {
    m_status.Clear();
    {
        std::lock_guard<std::mutex> lock(m_timerLock);
        m_zonePartitionTimer.Restart();
    }
    for (const char* request : {"zp", "as", "zs"}) QueueStatus(request[0], request[1]);
}

void CAdemcoController::QueueStatus(char type, char subtype) { m_status.Add(std::make_unique<CAdemcoCommand>(type, subtype, "", true)); }

void CAdemcoController::QueueArm(char subtype, const std::string& data) {
    m_commands.Add(std::make_unique<CAdemcoCommand>('a', subtype, data, false));
    // Fast polling picks up the new arming state soon after the command.
    OpenFastPoll(kCommandWindowMs);
}

void CAdemcoController::SendPacket(const CAdemcoCommand& command) {
    const std::string packet = command.Packet();
    // Raised before Write, so that a quick reply can't come in ahead of the flag and leave it
    // standing.
    if (command.ExpectsReply()) m_bWaiting = true;
    {
        std::lock_guard<std::mutex> lock(m_timerLock);
        m_sendTimer.Restart();
    }
    // A packet with a user's code in it is kept out of the trace.
    if (!command.CarriesCode() && TraceOn()) {
        CQMString hex = CTraceServer::HEXString(packet.data(), static_cast<int>(packet.size()));
        hex.ConvertTochar();
        Trace("SEND: %s", static_cast<const char*>(hex));
    }
    // With no comm thread nothing is written, and a raised waiting flag then stands until
    // CheckReply times it out.
    if (CommThread()) Write(packet.data(), static_cast<int>(packet.size()));
}

void CAdemcoController::CheckReply() {
    if (!m_bWaiting) return;
    std::uint32_t elapsed = 0;
    bool silent = false;
    {
        std::lock_guard<std::mutex> lock(m_timerLock);
        elapsed = m_sendTimer.Elapsed();
        if (elapsed <= kReplyMs) return;
        // One missing reply doesn't mean a lost link: the partitions are marked only if no line at
        // all has come in for kSilenceMs.
        silent = m_receiveTimer.Elapsed() > kSilenceMs;
        m_sendTimer.Restart();
    }
    Trace("Warning: Ademco Timeout %ld msec", static_cast<long>(elapsed));
    if (silent) SetStateEverywhere(CSecPartition::kLinkLost);
    m_bWaiting = false;
    // Called with the lock released, since it takes m_timerLock itself.
    QueueFullStatus();
}

int CAdemcoController::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n < 0) return 0;
    // On overflow both the buffered bytes and the new ones are dropped, and the 0 tells the caller
    // so.
    if (m_buffer.Size() + n > kBufferBytes) {
        m_buffer.Clear();
        return 0;
    }
    m_buffer.Append(bytes, n);
    // One read may hold several lines or part of one; an unfinished line waits in the buffer for
    // the next call. The line is read in place, so it is dropped, with its CR LF, only after
    // HandleLine.
    for (int end; (end = m_buffer.FindCRLF()) >= 0;) {
        HandleLine(reinterpret_cast<const char*>(m_buffer.Data()), end);
        m_buffer.DropFront(end + 2);
    }
    return 1;
}

void CAdemcoController::HandleLine(const char* text, int length) {
    const CAdemcoCommand::Line kind = CAdemcoCommand::Classify(text, length);
    if (kind == CAdemcoCommand::Line::kEmpty) return;
    // Any line that isn't empty ends the wait, even printer text or a short line, not just the
    // reply asked for.
    m_bWaiting = false;
    {
        std::lock_guard<std::mutex> lock(m_timerLock);
        m_receiveTimer.Restart();
    }
    switch (kind) {
    case CAdemcoCommand::Line::kPrinter:
        m_printer.Add(std::make_unique<std::string>(text, static_cast<std::size_t>(length)));
        return;
    case CAdemcoCommand::Line::kShort:
        if (CBridge* bridge = CommThread()) bridge->AddNReceiveErrors(1);
        return;
    default:
        // The partitions count as in touch again once the idle pass takes it.
        m_received.Add(std::make_unique<CAdemcoCommand>(text, length));
    }
}

void CAdemcoController::SetStateEverywhere(int bits, bool on) {
    for (int i = 0; i < NPartitions(); ++i)
        if (CSecPartition* partition = Partition(i)) partition->SetState(bits, on);
}
