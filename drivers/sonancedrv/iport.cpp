// The component's set-up and data, and the dock's link: frames sent and read on the port's comm
// thread, and the order in which queued work goes out.
#include "drivers/sonancedrv/iport.h"

#include <algorithm>
#include <cstdio>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "platform/clock.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/system/system.h"

namespace {

constexpr int kChoices[] = {1, 5, 10, 20, 40, 80};
constexpr int kReadBytes = 256;
constexpr std::uint32_t kReadWaitMs = 10;

}  // namespace

// The source starts as absent, the same mode that Connected sets when the link goes down.
CIPort::CIPort(CSystemComponentDef* def) : CAudioSystem(def), CDeviceInterface(2048, 1000, def->TypeName()) {
    SetDefaultSerial(0, 19200, 0, 0, 8, 1);
    MP3Source().SetMode(kAbsent);
}

CIPort::~CIPort() = default;

// The ID is padded to four digits: 7 gives IPOD0007.DAT.
CQMString CIPort::FileName() const {
    char path[64];
    std::snprintf(path, sizeof path, "%sIPOD%04d.DAT", "C:\\QUILLMONT\\", ID());
    return CQMString(path);
}

// The message holds the current size, the number of choices, then a text and its value for each
// choice, such as "Max Query Size: 40" and 40. The reader needs this order.
int CIPort::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(m_nMaxQuerySize.load());
    msg->PutInt(static_cast<int>(std::size(kChoices)));
    for (int value : kChoices) {
        char text[32];
        std::snprintf(text, sizeof text, "Max Query Size: %d", value);
        msg->PutString(CQMString(text));
        msg->PutInt(value);
    }
    return 1;
}

void CIPort::SetConfigDropList(int value) {
    m_nMaxQuerySize.store(value);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

// Reads in the order WriteData writes. Data older than kDataVersion has no query size, so the
// member keeps its value and the read still succeeds.
int CIPort::ReadData(CQMFile* file, int version) {
    if (!CAudioSystem::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    if (version < kDataVersion) return 1;
    std::int32_t size = 0;
    if (!file->ReadInt(size)) return 0;
    m_nMaxQuerySize.store(size);
    return 1;
}

int CIPort::WriteData(CQMFile* file, int version) {
    return CAudioSystem::WriteData(file, version) && WriteClientData(file, version) &&
                   file->WriteInt(m_nMaxQuerySize.load())
               ? 1
               : 0;
}

void CIPort::OnComponentInit() { LoadQueryCache(); }

// Returns a copy made under the lock, so the caller's text can't change while it is in use.
std::string CIPort::IPodName() const {
    std::lock_guard<std::mutex> lock(m_nameLock);
    return m_iPodName;
}

void CIPort::Queue(int command, int waitFlag) { m_commandQueue.Add(std::make_unique<CIPortCommand>(command, waitFlag)); }

void CIPort::QueueByte(int command, std::uint8_t byte) {
    auto record = std::make_unique<CIPortCommand>(command);
    record->SetData(byte);
    m_commandQueue.Add(std::move(record));
}

// The value travels as four bytes, high byte first: 300 goes out as 00 00 01 2C.
void CIPort::QueueInt(int command, std::uint32_t value) {
    auto record = std::make_unique<CIPortCommand>(command);
    record->SetData(value);
    m_commandQueue.Add(std::move(record));
}

void CIPort::QueueStatus(int command) { m_statusQueue.Add(std::make_unique<CIPortCommand>(command)); }

int CIPort::ParseReceivedData(const std::uint8_t* bytes, int n, CIPortCommand* out) {
    if (!m_receiver.Append(bytes, n)) AssertWrap("iport", __LINE__);
    // With out given, the loop stops at the first frame it hands over, and the frames behind it
    // stay in the receiver. Callers fetch those by coming again with no bytes. Play-state frames
    // are queued even then, so they can't end a wait.
    while (std::unique_ptr<CIPortCommand> frame = m_receiver.Next()) {
        if (out && !frame->IsReply(kPlayState)) {
            *out = std::move(*frame);
            return 1;
        }
        m_receivedQueue.Add(std::move(frame));
    }
    return 0;
}

// Bytes that arrive outside a wait: with no out, every complete frame goes to the received queue.
int CIPort::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    ParseReceivedData(bytes, n, nullptr);
    return 1;
}

int CIPort::Send(const CIPortCommand& record) {
    const std::vector<std::uint8_t> frame = record.Frame();
    Trace("SEND: %s", NarrowText(CTraceServer::HEXString(frame.data(), static_cast<int>(frame.size()))).c_str());
    return Write(frame.data(), static_cast<int>(frame.size()));
}

namespace {

// A wait for a reply ends at iPod traffic only: the dock's own reports (an iPod taken out) must
// reach the idle pass even while a wait for any reply runs.
bool Ends(const CIPortCommand& frame, int expected) {
    return frame.kind == CIPortCommand::kIPod && (expected == 0 || frame.IsReply(expected));
}

}  // namespace

// Runs on the comm thread only and blocks it for up to kReplyMs. A failed write or read gives 0 at
// once.
int CIPort::SendAndWait(const CIPortCommand& record, int wait, CIPortCommand* out, int expected) {
    if (!CommThread() || !Send(record)) return 0;
    if (!wait) return 1;
    CQMTimer timer;
    bool first = true;
    while (timer.Elapsed() < kReplyMs) {
        std::uint8_t bytes[kReadBytes];
        const int n = Read(bytes, kReadBytes, kReadWaitMs);
        if (n < 0) return 0;
        // The first round parses even without new bytes, since an earlier call may have left whole
        // frames in the receiver. Later empty reads sleep, which keeps the loop from spinning.
        if (n == 0 && !first) {
            platform::Sleep(kReadWaitMs);
            continue;
        }
        first = false;
        CIPortCommand frame(0);
        // Goes through all buffered frames before the next read. Those that don't end the wait are
        // queued in order of arrival; those behind the matching one stay in the receiver.
        for (int got = ParseReceivedData(bytes, n, &frame); got; got = ParseReceivedData(nullptr, 0, &frame)) {
            if (!Ends(frame, expected)) {
                m_receivedQueue.Add(std::make_unique<CIPortCommand>(std::move(frame)));
                continue;
            }
            // Without out the reply itself is queued. ProcessCommand relies on this: it waits only
            // to pace the sending and leaves the answer to the received queue.
            if (out)
                *out = std::move(frame);
            else
                m_receivedQueue.Add(std::make_unique<CIPortCommand>(std::move(frame)));
            return 1;
        }
    }
    Trace("Response Timeout");
    return 0;
}

// Sends nothing itself. Unlike in SendAndWait, an expected number of 0 gets no special treatment
// here.
int CIPort::WaitResponse(CIPortCommand* out, int expected, std::uint32_t timeoutMs) {
    Trace("Begin WaitResponse");
    CQMTimer timer;
    bool parse = true;
    while (timer.Elapsed() < timeoutMs) {
        std::uint8_t bytes[kReadBytes];
        const int n = Read(bytes, kReadBytes, 1);
        if (n < 0) return 0;
        if (n > 0) Trace("Received %d Bytes", n);
        if (n == 0 && !parse) continue;
        parse = false;
        CIPortCommand frame(0);
        if (!ParseReceivedData(bytes, n > 0 ? n : 0, &frame)) continue;
        if (frame.IsReply(expected)) {
            if (out) *out = std::move(frame);
            return 1;
        }
        m_receivedQueue.Add(std::make_unique<CIPortCommand>(std::move(frame)));
        // One frame is taken per round, so the next round must look into the receiver again even
        // if the read brings nothing.
        parse = true;
    }
    // After the timeout a frame still buffered may go into out, yet the result stays 0. Go by the
    // return value, not by out.
    CIPortCommand last(0);
    if (ParseReceivedData(nullptr, 0, &last) && out) *out = std::move(last);
    return 0;
}

// Connected restarts the hold timer, so for the first kHoldMs after the link comes up no work is
// reported, not even the name request queued there.
int CIPort::HasCommand() {
    if (m_holdTimer.Elapsed() < kHoldMs) return 0;
    if (!m_commandQueue.Empty() || !m_statusQueue.Empty()) return 1;
    std::lock_guard<std::recursive_mutex> lock(m_queryLock);
    return !m_cmdQueries.empty() || !m_pendingQueries.empty() ? 1 : 0;
}

// Handles one item per call, so a command queued meanwhile goes ahead of the queries and status
// requests still waiting. Returns 1 when there is nothing to do.
int CIPort::ProcessCommand() {
    if (!CommThread()) return 0;
    auto send = [this](std::unique_ptr<CIPortCommand> record, bool yield) {
        // A count request first refreshes the now-playing window. From the status queue this may
        // stop early for other work; from the command queue it may not.
        if (record->IsReply(kCount)) LoadWindow(yield);
        return SendAndWait(*record, record->waitFlag, nullptr, 0);
    };
    if (std::unique_ptr<CIPortCommand> record = m_commandQueue.Take()) return send(std::move(record), false);
    std::shared_ptr<CIPortQuery> query;
    bool command = false;
    {
        // The lock covers only the choice. The query runs after its release, so other threads can
        // queue more meanwhile, and the shared pointer keeps it alive once it has left the deque.
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        if (!m_cmdQueries.empty()) {
            query = m_cmdQueries.front();
            m_cmdQueries.pop_front();
            command = true;
        } else if (!m_pendingQueries.empty()) {
            // Queries somebody waits for come first, otherwise in their old order: with client
            // counts 0, 1, 0, 2 the second runs next, then the fourth.
            std::stable_partition(m_pendingQueries.begin(), m_pendingQueries.end(),
                                  [](const auto& pending) { return pending->NClients() > 0; });
            query = m_pendingQueries.front();
            m_pendingQueries.pop_front();
        }
    }
    if (query)
        return command ? RunQuery(std::move(query), "STARTING DB CMD QUERY", "FINISHED DB CMD QUERY")
                       : RunQuery(std::move(query), "STARTING DB QUERY", "FINISHED DB QUERY");
    if (std::unique_ptr<CIPortCommand> record = m_statusQueue.Take()) return send(std::move(record), true);
    return 1;
}

void CIPort::Connected(int up) {
    // Half a frame from before the change must not be joined to the bytes that follow it.
    m_receiver.Clear();
    if (up) {
        m_holdTimer.Restart();
        Queue(kName);
        QueueByte(kRefresh, 1);
    } else {
        MP3Source().SetMode(kAbsent);
        m_bPresent.store(false);
        // Drops only the waiting queries. A running one is held by its own pointer and can see the
        // loss through IsConnected.
        std::lock_guard<std::recursive_mutex> lock(m_queryLock);
        m_cmdQueries.clear();
        m_pendingQueries.clear();
    }
    m_bConnected.store(up != 0);
    CDeviceInterface::Connected(up);
}
