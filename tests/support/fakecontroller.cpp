/*
 * Acts as the controller end of a link for tests: it checks the opening greeting, splits the byte
 * stream into records, and answers them from an ordered script or from standing responders. One
 * polling thread owns the link and its input buffer; each Poll accepts a link, or runs queued
 * commands, then script steps, then reads. Tests add steps and commands and wait on m_changed, all
 * under m_mutex. Expect steps are completed by incoming records in Handle, the other steps by
 * RunSteps.
 */
#include "tests/support/fakecontroller.h"

#include <chrono>
#include <cstring>

#include "platform/fdwait.h"
#include "tests/support/loopback.h"

namespace qmtest {
namespace {

constexpr char kGreeting[] = "CONNECTSERVERHOST\r\n\r\n";
// 17 letters and two CR LF pairs make 21 bytes; the array's closing zero is not part of the
// greeting.
constexpr std::size_t kGreetingLength = 21;
// Two 16-bit fields followed by the 32-bit data size: 2 + 2 + 4 bytes.
constexpr std::size_t kHeaderLength = 8;
constexpr std::int64_t kPollMicroseconds = 2000;
constexpr std::uint32_t kPollMs = kPollMicroseconds / 1000;

// Copying avoids an unaligned read from the byte buffer; the value is taken in the host's byte
// order.
std::int32_t ReadInt32(const std::uint8_t* p) {
    std::int32_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

std::int16_t ReadInt16(const std::uint8_t* p) {
    std::int16_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

}  // namespace

FakeController::FakeController(Opening opening) : m_bExpectGreeting(opening == Opening::kGreeting) {
    m_hListener = OpenLoopbackStream(m_address);
    if (m_hListener == platform::kNoSocket) {
        // Recorded as a failure so that WaitForScript reports it at once instead of waiting for a
        // thread that was not started.
        m_failures.push_back("cannot listen on loopback");
        return;
    }
    m_pThread = std::make_unique<PollingThread>([this] { Poll(); });
}

FakeController::~FakeController() {
    // The thread must be gone before the link and the listener it polls are closed.
    m_pThread.reset();
    CloseLink();
    platform::CloseSocketHandle(m_hListener);
}

FakeController& FakeController::AddStep(Step step) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The serial identifies the step when it is finished later, as the script may have been
    // cleared and refilled meanwhile.
    step.serial = ++m_nNextSerial;
    m_script.push_back(std::move(step));
    return *this;
}

// A step leaves the script only once it has been carried out, so that a test that waits for the
// script waits for its last answer to be on the wire.
void FakeController::FinishStep(int serial) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_script.empty() && m_script.front().serial == serial) m_script.pop_front();
    m_changed.notify_all();
}

FakeController& FakeController::Expect(std::int16_t messageId, Responder answer) {
    return AddStep(Step{Step::kExpect, messageId, std::move(answer), {}});
}

FakeController& FakeController::Answer(std::vector<WireRecord> records) {
    return AddStep(Step{Step::kSend, 0, {}, Frame(records)});
}

FakeController& FakeController::AnswerBytes(std::vector<std::uint8_t> bytes) {
    return AddStep(Step{Step::kSend, 0, {}, std::move(bytes)});
}

FakeController& FakeController::GoSilent() { return AddStep(Step{Step::kSilent, 0, {}, {}}); }
FakeController& FakeController::DropLink() { return AddStep(Step{Step::kDrop, 0, {}, {}}); }

void FakeController::OnRequest(std::int16_t messageId, Responder responder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responders[messageId] = std::move(responder);
}

// Waits out an answer already under way, so once this returns with false no responder's answer is
// still being sent. It must not be called from inside a responder: the flag it waits for is
// cleared only after that responder returns.
void FakeController::SetAnswering(bool on) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_bAnswersStopped = !on;
    m_changed.wait(lock, [this] { return !m_bAnswering; });
}

void FakeController::Ignore(std::int16_t messageId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ignored.insert(messageId);
}

void FakeController::SendNow(std::vector<std::uint8_t> bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Commands stay queued while there is no link and run once one is accepted, even before its
    // greeting has come.
    m_commands.push_back(Command{false, std::move(bytes)});
    m_wake.Signal();
}

void FakeController::DropNow() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commands.push_back(Command{true, {}});
    m_wake.Signal();
}

template <typename Ready>
bool FakeController::WaitUntil(int ms, Ready ready) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms), ready);
}

// Each successful call uses up one link, so links that came before the call still count: after two
// links, two calls return at once and a third waits.
bool FakeController::WaitForLink(int ms) {
    if (!WaitUntil(ms, [this] { return m_nLinks > m_nLinksSeen; })) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_nLinksSeen;
    return true;
}

bool FakeController::WaitForClientClose(int ms) {
    if (!WaitUntil(ms, [this] { return m_nClientCloses > m_nClientClosesSeen; })) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_nClientClosesSeen;
    return true;
}

// Returns the oldest matching record not handed out before and leaves the others for later calls.
// With 7, 9, 7 received, two waits for 7 take the first and the third, and 9 can still be waited
// for.
bool FakeController::WaitForRecord(std::int16_t messageId, WireRecord* record, int ms) {
    std::size_t found = 0;
    auto ready = [&] {
        for (found = 0; found < m_received.size(); ++found)
            if (!m_taken[found] && m_received[found].messageId == messageId) return true;
        return false;
    };
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_changed.wait_for(lock, std::chrono::milliseconds(ms), ready)) return false;
    // Still under the lock that the search ran under, so the index found is valid here.
    m_taken[found] = true;
    if (record) *record = m_received[found];
    return true;
}

bool FakeController::WaitForScript(int ms) {
    // Fail empties the script too, so an empty script alone does not mean success; the failures
    // decide.
    return WaitUntil(ms, [this] { return m_script.empty() || !m_failures.empty(); }) && Failures().empty();
}

std::vector<std::uint8_t> FakeController::Greeting() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_greeting;
}

std::vector<WireRecord> FakeController::Received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::vector<std::string> FakeController::Failures() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failures;
}

int FakeController::Links() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nLinks;
}

// Takes the mutex itself, so callers must have released it.
void FakeController::Fail(std::string text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failures.push_back(std::move(text));
    m_script.clear();  // a broken script stops: later steps would only add confusing failures
    m_changed.notify_all();
}

void FakeController::Poll() {
    // Cleared before the commands are run: one queued after that leaves the event set, and the
    // wait below returns without delay.
    m_wake.Clear();
    if (m_hLink == platform::kNoSocket) {
        Accept();
        return;
    }
    RunCommands();
    // Tested again because a command may just have dropped the link. Steps hold back until the
    // greeting is in, so nothing scripted is sent ahead of it.
    if (m_hLink != platform::kNoSocket && m_bGreeted) RunSteps();
    // A command ends the wait; the read below then finds nothing and the next poll runs it.
    const int waited[] = {m_hLink, m_wake.Fd()};
    if (m_hLink != platform::kNoSocket && platform::WaitAnyReadableReal(waited, 2, kPollMs)) ReadLink();
}

void FakeController::Accept() {
    if (platform::WaitForSocket(m_hListener, platform::SocketReady::Readable, kPollMicroseconds) <= 0) return;
    platform::SocketHandle link = platform::AcceptOnSocket(m_hListener, nullptr);
    if (link == platform::kNoSocket) return;
    // ReadLink is also called when only the wake event is set, and a blocking receive would then
    // hang the thread.
    platform::SetSocketNonBlocking(link, true);
    m_hLink = link;
    m_input.clear();
    m_bGreeted = false;
    // Silence lasts for one link only; a new link takes up the script where the last one left it.
    m_bLinkScriptDone = false;
    m_bSilent = false;
    // Without a greeting the link counts from the moment it is accepted; otherwise ReadLink counts
    // it once the greeting's bytes are complete.
    if (!m_bExpectGreeting) {
        m_bGreeted = true;
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_nLinks;
        m_changed.notify_all();
    }
}

void FakeController::RunCommands() {
    for (;;) {
        Command command;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_commands.empty()) return;
            command = std::move(m_commands.front());
            m_commands.pop_front();
        }
        if (command.drop) {
            CloseLink();
            // Commands behind a drop stay in the queue for the next link.
            return;
        }
        SendOnLink(command.bytes);
    }
}

void FakeController::RunSteps() {
    while (m_hLink != platform::kNoSocket && !m_bLinkScriptDone) {
        Step step;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // An Expect step ends the run here, since only an incoming record can complete it.
            if (m_script.empty() || m_script.front().kind == Step::kExpect) return;
            step = m_script.front();
        }
        switch (step.kind) {
            case Step::kSend:
                SendOnLink(step.bytes);
                break;
            case Step::kSilent:
                m_bSilent = true;
                // The steps after a silent one are kept for the next link.
                m_bLinkScriptDone = true;
                break;
            case Step::kDrop:
                CloseLink();
                break;
            case Step::kExpect:
                break;
        }
        FinishStep(step.serial);
    }
}

void FakeController::ReadLink() {
    std::uint8_t chunk[65536];
    int count = platform::ReceiveOnSocket(m_hLink, chunk, sizeof chunk);
    if (count < 0 && platform::LastSocketError() == platform::kSocketWouldBlock) return;
    // Zero means the client closed and a negative count that the link broke; both count as a
    // client close, whereas closes made on this side do not.
    if (count <= 0) {
        CloseLink();
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_nClientCloses;
        m_changed.notify_all();
        return;
    }
    m_input.insert(m_input.end(), chunk, chunk + count);
    if (!m_bGreeted) {
        // The greeting may arrive in pieces, so the bytes are kept until all of it is there.
        if (m_input.size() < kGreetingLength) return;
        std::vector<std::uint8_t> greeting(m_input.begin(), m_input.begin() + kGreetingLength);
        m_input.erase(m_input.begin(), m_input.begin() + kGreetingLength);
        m_bGreeted = true;
        bool valid = std::memcmp(greeting.data(), kGreeting, kGreetingLength) == 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_greeting = greeting;
            ++m_nLinks;
            m_changed.notify_all();
        }
        if (!valid) Fail("the link did not start with the greeting");
    }
    // Records that came in the same chunk as the greeting are handled right away.
    TakeRecords();
}

void FakeController::TakeRecords() {
    // One read may hold several records or only part of one. The link is checked on each round
    // because handling a record can close it.
    while (m_hLink != platform::kNoSocket && m_input.size() >= kHeaderLength) {
        std::int32_t size = ReadInt32(m_input.data() + 4);
        // Checked before the size is converted to unsigned, where a negative one would turn into a
        // huge length.
        if (size < 0 || size > kMaxDataSize) {
            Fail("a record announced " + std::to_string(size) + " data bytes");
            CloseLink();
            return;
        }
        // With an announced size of 12 a record needs 20 bytes; if 15 are there, they stay in the
        // buffer until a later read brings the rest.
        if (m_input.size() < kHeaderLength + static_cast<std::size_t>(size)) return;
        WireRecord record{ReadInt16(m_input.data()), ReadInt16(m_input.data() + 2), {}};
        record.data.assign(m_input.begin() + kHeaderLength, m_input.begin() + kHeaderLength + size);
        // Removed before it is handled, because Handle may close the link, which empties the
        // buffer.
        m_input.erase(m_input.begin(), m_input.begin() + kHeaderLength + size);
        Handle(record);
    }
}

// Decides what a record means under the lock, then answers outside it. While an Expect step is at
// the front, each record that is not ignored must match it, even if a standing responder exists
// for its id. Otherwise a standing responder answers, and a record without one is merely kept in
// m_received.
void FakeController::Handle(const WireRecord& record) {
    Responder responder;
    bool expected = false;
    int serial = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.push_back(record);
        m_taken.push_back(false);
        m_changed.notify_all();
        bool scripted = !m_bLinkScriptDone && !m_script.empty() && m_script.front().kind == Step::kExpect &&
                        !m_ignored.count(record.messageId);
        if (scripted) {
            expected = m_script.front().messageId == record.messageId;
            if (expected) {
                responder = m_script.front().responder;
                serial = m_script.front().serial;
            }
        } else if (auto standing = m_responders.find(record.messageId); standing != m_responders.end()) {
            responder = standing->second;
            expected = true;
        } else {
            return;
        }
        // With answers stopped the record still fulfils its Expect step; only the reply is left
        // out.
        if (m_bAnswersStopped) responder = nullptr;
        m_bAnswering = static_cast<bool>(responder);
    }
    if (!expected) {
        Fail("unexpected " + Describe(record));
        return;
    }
    if (responder) {
        // The responder runs without the mutex, so it may itself use methods that take it, such as
        // Expect or SendNow.
        if (!m_bSilent) SendRecords(responder(record));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bAnswering = false;
        m_changed.notify_all();
    }
    // Zero means that no script step was involved. The step is finished only after its answer was
    // sent.
    if (serial) FinishStep(serial);
}

void FakeController::SendRecords(const std::vector<WireRecord>& records) { SendOnLink(Frame(records)); }

// Sends everything within the wait bound; a client that takes nothing for that long is a failure.
void FakeController::SendOnLink(const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    // One deadline covers the whole buffer and is not extended when a part of it gets through.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (m_hLink != platform::kNoSocket && sent < bytes.size()) {
        if (std::chrono::steady_clock::now() > deadline) {
            Fail("the client took no input for " + std::to_string(kWaitMs) + " ms");
            return;
        }
        if (platform::WaitForSocket(m_hLink, platform::SocketReady::Writable, kPollMicroseconds) <= 0) continue;
        int count = platform::SendOnSocket(m_hLink, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
        if (count > 0) {
            // A send may take only part of the bytes; the loop goes on from there.
            sent += static_cast<std::size_t>(count);
        } else if (platform::LastSocketError() != platform::kSocketWouldBlock) {
            CloseLink();  // the client went away; its reads will tell the test
            return;
        }
    }
}

void FakeController::CloseLink() {
    platform::CloseSocketHandle(m_hLink);
    m_hLink = platform::kNoSocket;
    // A record cut off by the close is discarded, so its bytes cannot be read as the start of the
    // next link.
    m_input.clear();
    m_bGreeted = false;
}

}  // namespace qmtest
