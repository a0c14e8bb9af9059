// The panel's line: the CTS handshake that opens and closes each burst, the security packet, the
// two send queues under the component's lock with one request awaited at a time, and the frames
// and status messages cut from what arrives.
#include <chrono>
#include <string>
#include <thread>

#include "drivers/napcodrv/napcocontroller.h"
#include "platform/clock.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr const char* kSource = ".\\napco.cpp";
constexpr std::uint8_t kHandshake = 0x86;
constexpr std::uint8_t kMemoryRead = 4;
constexpr std::uint8_t kSecurityPacket = 26;
constexpr std::uint8_t kFormattedStatus = 57;
constexpr std::uint32_t kCtsWaitMs = 1000;
constexpr std::uint32_t kCtsStepMs = 50;
constexpr std::uint32_t kFullPollMs = 10000;
constexpr std::uint32_t kArmedPollMs = 5000;
constexpr std::uint32_t kAfterUserMs = 10000;

// The pause between two reads of CTS. A process clock that stood still through it (the tests'
// fake one) is moved on here, so the wait ends in its time while the panel had real time to
// change the line.
void PauseBetweenCtsReads() {
    const std::uint32_t before = platform::TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(kCtsStepMs));
    if (platform::TickCount() == before) platform::Sleep(kCtsStepMs);
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return {};
    CQMString hex = CTraceServer::HEXString(bytes.data(), static_cast<int>(bytes.size()));
    hex.ConvertTochar();
    return static_cast<const char*>(hex);
}

}  // namespace

void CNapcoController::QueuePoll(CNapcoFrame request) {
    CQMCriticalLock lock(*this, "napcolink", __LINE__);
    m_polls.push_back(std::make_unique<CNapcoFrame>(std::move(request)));
}

void CNapcoController::QueueRequest(CNapcoFrame request) {
    CQMCriticalLock lock(*this, "napcolink", __LINE__);
    m_commands.push_back(std::make_unique<CNapcoFrame>(std::move(request)));
}

int CNapcoController::NPollQueued() {
    CQMCriticalLock lock(*this, "napcolink", __LINE__);
    return static_cast<int>(m_polls.size());
}

int CNapcoController::NCommandsQueued() {
    CQMCriticalLock lock(*this, "napcolink", __LINE__);
    return static_cast<int>(m_commands.size());
}

// Replaces whatever polls are still queued, then queues the short poll, the full one or none.
// After a user command the armed areas alone are asked for more often: at 3000 ms since the
// command and 6000 ms since the last poll, one kind 8 request goes in. A pending full poll then
// keeps m_bFullPoll set for a later call.
void CNapcoController::PollStatus() {
    CQMCriticalLock lock(*this, "napcolink", __LINE__);
    m_polls.clear();
    if (m_bUserCommand && m_userTimer.Elapsed() < kAfterUserMs && m_pollTimer.Elapsed() > kArmedPollMs) {
        m_pollTimer.Restart();
        m_polls.push_back(std::make_unique<CNapcoFrame>(CNapcoFrame{kFormattedStatus, 0, {0, 8, 0, 0}, {}}));
        return;
    }
    if (!m_bFullPoll && m_pollTimer.Elapsed() <= kFullPollMs) return;
    m_bFullPoll = false;
    m_pollTimer.Restart();
    // The ascending order matters: FormattedStatus settles bypass at kind 5 from kinds 4 and 5,
    // and faults at kind 7 from kinds 1, 2, 6 and 7.
    for (std::uint8_t kind = 1; kind <= 8; ++kind)
        m_polls.push_back(std::make_unique<CNapcoFrame>(CNapcoFrame{kFormattedStatus, 0, {0, kind, 0, 0}, {}}));
}

void CNapcoController::ReadMemory() { ReadMemory(0, kImageBytes); }

// Queues block reads over the range up to, but not including, the end address; the last block may
// reach past it. The address travels high byte first, so 0x0180 becomes parameters 01 80.
void CNapcoController::ReadMemory(int from, int to) {
    CQMCriticalLock lock(*this, "napcolink", __LINE__);
    for (int address = from; address < to; address += kBlockBytes)
        m_commands.push_back(std::make_unique<CNapcoFrame>(CNapcoFrame{
            kMemoryRead, kBlockBytes, {static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address & 0xFF), 0, 0}, {}}));
}

void CNapcoController::Reset() { ReadMemory(); }

// Drops what was queued or half received before queueing anew. The saved image is applied at once,
// so its partitions and zones need not wait for the panel's answers.
void CNapcoController::OnComponentInit() {
    CSecuritySystem::OnComponentInit();
    {
        CQMCriticalLock lock(*this, "napcolink", __LINE__);
        m_polls.clear();
        m_commands.clear();
        m_pAnswering = nullptr;
        m_buffer.Clear();
    }
    m_bWaiting = false;
    PollStatus();
    RebuildFromImage();
    // The saved image holds no user codes: they are read anew before any code can match.
    ReadMemory(0, kUserCodeEnd);
}

void CNapcoController::OnComponentIdle() {
    CheckReply();
    CSecuritySystem::OnComponentIdle();
}

// Ends a wait that has outlasted kReplyMs and closes a link with nothing left to send. A timed-out
// request is taken from its queue and dropped rather than sent again; after a timed-out security
// packet m_pAnswering is null, so the request behind it stays queued and the next ProcessCommand
// opens the link anew.
void CNapcoController::CheckReply() {
    if (m_bWaiting) {
        {
            CQMCriticalLock lock(*this, "napcolink", __LINE__);
            if (m_replyTimer.Elapsed() <= kReplyMs) return;
        }
        SetStateEverywhere(CSecPartition::kLinkLost, true);
        Trace("Warning: Timeout waiting for response");
        ++m_nTimeouts;
        CloseLink();
        TakeAnswered();
        m_bWaiting = false;
    }
    if (!m_bWaiting && m_bLinkOpen && !HasCommand()) CloseLink();
}

// Either way the link starts closed, so the next request begins with a handshake. On connection
// the output line is lowered and old bytes are cleared, lest half a frame join the new stream.
// Queued requests are kept.
void CNapcoController::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    m_bLinkOpen = false;
    if (!connected) return SetStateEverywhere(CSecPartition::kLinkLost, true);
    SetOutputLine(0);
    CQMCriticalLock lock(*this, "napcolink", __LINE__);
    m_buffer.Clear();
}

int CNapcoController::HasCommand() {
    if (m_bWaiting) return 0;
    CQMCriticalLock lock(*this, "napcolink", __LINE__);
    return !m_commands.empty() || !m_polls.empty() ? 1 : 0;
}

int CNapcoController::ProcessStatusQuery() {
    if (!m_bWaiting && !HasCommand()) PollStatus();
    return 1;
}

// Answers 1 once CTS is at the wanted level, 0 after kCtsWaitMs without it and -1 when the read
// fails. CTS is read before the time is tested, so a line already right costs no pause.
int CNapcoController::WaitCts(bool high, const char* readFailed) {
    for (CQMTimer waited;;) {
        int cts = 0;
        if (!GetCTS(&cts)) {
            Trace("%s", readFailed);
            return -1;
        }
        if ((cts != 0) == high) return 1;
        if (waited.Elapsed() >= kCtsWaitMs) return 0;
        PauseBetweenCtsReads();
    }
}

// The handshake has a strict order: wait for CTS high, send the plain byte 0x86, wait for CTS low
// as the panel's acknowledgement, then raise the output line. On failure m_bLinkOpen stays false
// and the request stays queued for another try.
bool CNapcoController::OpenLink() {
    if (m_bLinkOpen || !CommThread()) return m_bLinkOpen;
    const int ready = WaitCts(true, "ERROR In GetCTS1()");
    if (ready <= 0) {
        if (ready == 0) Trace("InitComm() failed waiting for CTS to go HIGH (panel busy)");
        return false;
    }
    Write(&kHandshake, 1);
    const int taken = WaitCts(false, "ERROR In GetCTS2()");
    if (taken <= 0) {
        if (taken == 0) Trace("InitComm() failed waiting for CTS to go HIGH");
        return false;
    }
    Trace("InitComm() OK");
    SetOutputLine(1);
    m_bLinkOpen = true;
    return true;
}

void CNapcoController::CloseLink() {
    if (!m_bLinkOpen.exchange(false)) return;
    SetOutputLine(0);
    if (WaitCts(false, "ERROR In GetCTS1()") >= 0) Trace("StopComm() OK");
}

// The request stays at its queue's head until its reply or its time-out takes it.
int CNapcoController::ProcessCommand() {
    if (m_bWaiting) return 1;
    CNapcoFrame request;
    const CNapcoFrame* head = nullptr;
    {
        CQMCriticalLock lock(*this, "napcolink", __LINE__);
        // Commands go before polls; within a queue the oldest goes first.
        auto& queue = m_commands.empty() ? m_polls : m_commands;
        if (queue.empty()) {
            AssertWrap(kSource, 549);
            return 0;
        }
        head = queue.front().get();
        // The frame is copied while the lock is held, because PollStatus may clear the polls
        // later; head serves afterwards as an identity, not to be read through.
        request = *head;
    }
    if (!m_bLinkOpen) {
        if (!OpenLink()) return 0;
        const std::string& code = LoginPIN();
        // A freshly opened link sends the security packet first and leaves the request queued; the
        // next call finds the link open and sends it. With a shorter PIN no packet is sent and the
        // request follows at once.
        if (static_cast<int>(code.size()) >= kCodeDigits) {
            CNapcoFrame packet{kSecurityPacket, kCodeDigits, {}, CodeDigits(code)};
            Trace("SEND: SecurityPacket");
            return SendAwaited(packet, nullptr);
        }
    }
    Trace("SEND: C:%X AD1:%X AD2:%X S1:%X S2:%X D:%s", request.cmd, request.p[0], request.p[1], request.p[2], request.p[3],
          Hex(request.data).c_str());
    return SendAwaited(request, head);
}

int CNapcoController::SendAwaited(const CNapcoFrame& frame, const CNapcoFrame* answering) {
    const std::vector<std::uint8_t> bytes = frame.Encode();
    const int sent = Write(bytes.data(), static_cast<int>(bytes.size()));
    CQMCriticalLock lock(*this, "napcolink", __LINE__);
    m_pAnswering = answering;
    m_replyTimer.Restart();
    m_bWaiting = true;
    return sent;
}

// Forgets the awaited request and hands its frame to the caller. Finding it compares addresses, so
// a request cleared meanwhile gives null instead of a dangling read; the reply to a security
// packet gives null too.
std::unique_ptr<CNapcoFrame> CNapcoController::TakeAnswered() {
    CQMCriticalLock lock(*this, "napcolink", __LINE__);
    const CNapcoFrame* answering = std::exchange(m_pAnswering, nullptr);
    for (auto* queue : {&m_commands, &m_polls})
        for (auto it = queue->begin(); answering && it != queue->end(); ++it)
            if (it->get() == answering) {
                std::unique_ptr<CNapcoFrame> taken = std::move(*it);
                queue->erase(it);
                return taken;
            }
    return nullptr;
}

// The frames are cut under the lock and applied after it: applying takes the security lock, which
// a caller of the arming slots may hold while they queue.
int CNapcoController::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    std::vector<CNapcoScan> found;
    {
        CQMCriticalLock lock(*this, "napcolink", __LINE__);
        // A chunk bigger than the whole buffer is refused; one that would merely overflow it costs
        // the older bytes, and the new ones are kept.
        if (n > kBufferBytes) {
            AssertWrap(kSource, 605);
            m_buffer.Clear();
            return 0;
        }
        if (m_buffer.Size() + n > kBufferBytes) {
            AssertWrap(kSource, 613);
            m_buffer.Clear();
        }
        m_buffer.Append(bytes, n);
        CutFrames(&found);
    }
    for (const CNapcoScan& scan : found) {
        // Status messages arrive unasked, so they leave the wait and the queued request untouched.
        if (scan.result == CNapcoScan::kStatusMessage) {
            Trace("STATMSG: %s", Hex({scan.status.begin(), scan.status.end()}).c_str());
            ApplyEvent(scan.status[2], scan.status[3], scan.status[4], true);
            continue;
        }
        Trace("RECVMSG: 0x%04X %d BYTES", scan.frame.cmd, scan.frame.n);
        SetStateEverywhere(CSecPartition::kLinkLost, false);
        // A frame of whatever command ends the wait, and HandleFrame checks whether it fits the
        // request. m_bWaiting is cleared after HandleFrame, so the next request goes out once this
        // reply has been applied.
        const std::unique_ptr<CNapcoFrame> request = TakeAnswered();
        HandleFrame(scan.frame, request.get());
        m_bWaiting = false;
        m_nTimeouts = 0;
    }
    return 1;
}

void CNapcoController::CutFrames(std::vector<CNapcoScan>* found) {
    for (;;) {
        CNapcoScan scan = ScanNapcoFrame(m_buffer.Data(), m_buffer.Size());
        switch (scan.result) {
            case CNapcoScan::kWait: return;
            case CNapcoScan::kPartial: {
                Trace("WARNING: Partial RX");
                // A frame still arriving is partial too, and within its bytes one of every 256
                // offsets passes the checksum: a later frame counts only with the same key.
                int skip = 1;
                for (; skip < m_buffer.Size(); ++skip) {
                    const CNapcoScan later = ScanNapcoFrame(m_buffer.Data() + skip, m_buffer.Size() - skip);
                    if (later.result == CNapcoScan::kStatusMessage || (later.result == CNapcoScan::kFrame && m_buffer[skip] == m_buffer[0]))
                        break;
                }
                // No later start was found, so the bytes stay and the rest of the frame may still
                // arrive. With a 20-byte stub before a whole frame of the same key, skip normally
                // stops at 20.
                if (skip >= m_buffer.Size()) return;
                Trace("WARING: Skipping %d BYTES", skip);
                m_buffer.DropFront(skip);
                continue;
            }
            case CNapcoScan::kBadLength:
                if (CBridge* bridge = CommThread()) bridge->AddNReceiveErrors();
                break;
            case CNapcoScan::kBadChecksum: break;
            case CNapcoScan::kStatusMessage:
            case CNapcoScan::kFrame: found->push_back(scan); break;
        }
        if (scan.consumed > m_buffer.Size()) {
            AssertWrap(kSource, 652);
            m_buffer.Clear();
            return;
        }
        m_buffer.DropFront(scan.consumed);
    }
}

void CNapcoController::HandleFrame(const CNapcoFrame& frame, const CNapcoFrame* request) {
    switch (frame.cmd) {
        case kMemoryRead:
            // The block's address comes from the request; without a matching one the data cannot
            // be placed and is ignored.
            if (request && request->cmd == kMemoryRead) MemoryBlock(request->p[0] << 8 | request->p[1], frame);
            return;
        case kLogRead: return LogReply(frame);
        case kFormattedStatus:
            if (!request || request->cmd != kFormattedStatus) return;
            Trace("FORMATTED STATUS Cmd=0x%02X NBytes=%d : DATA : %s", request->p[1], frame.n, Hex(frame.data).c_str());
            return FormattedStatus(request->p[1], frame.data);
        case kSecurityResult:
            // Nonzero p[2] means refusal: closing the link makes the next ProcessCommand repeat
            // the handshake and the security packet.
            if (frame.p[2] != 0) {
                Trace("WARNING: Security Failed");
                return CloseLink();
            }
            return Trace("NOTICE: Security Sucess");
        default: return;
    }
}

// Turns digits into the panel's form: 0 becomes 10, so it differs from an unused position, which
// stays 0. The code 102 starts 1, 10, 2. Longer codes are cut at kCodeDigits; the characters must
// be digits.
std::vector<std::uint8_t> CNapcoController::CodeDigits(const std::string& code) {
    std::vector<std::uint8_t> digits(kCodeDigits, 0);
    for (std::size_t i = 0; i < code.size() && i < digits.size(); ++i) digits[i] = code[i] == '0' ? 10 : static_cast<std::uint8_t>(code[i] - '0');
    return digits;
}
