/*
 * Paces commands out to the device and cuts the incoming bytes into messages. Queued commands
 * leave through HasCommand and ProcessCommand, which notes the code the answer should repeat and
 * how long to wait for it. ProcessIncomingData collects bytes until a message is whole, then
 * DispatchMessage ends a matching wait and passes the text to the controllers. The queue's lock
 * guards the send state, which both directions use.
 */
#include "drivers/sherbourndrv/sherbourni.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "drivers/sherbourndrv/sherbournPT.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "sherbourni";
constexpr int kMaxTracedCommand = 41;
// The lengths (start byte included) below which a message of these codes is still arriving.
constexpr int kStatusLength = 24;
constexpr int kLevelLength = 6;
constexpr int kTunerLength = 11;

// Reads bytes 1 to 3, so the message needs at least four; IsIncomplete checks that first.
bool CodeIs(const std::uint8_t* message, const char* code) { return std::memcmp(message + 1, code, 3) == 0; }

}  // namespace

CSherbournInterface::CSherbournInterface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, 512, 500), m_queue(*this, "") {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CSherbournInterface::~CSherbournInterface() { ClearQueues(); }

// Takes ownership of the command, as do the two methods below.
void CSherbournInterface::AddCommand(CSherbournCommand* command) {
    m_queue.Add(std::unique_ptr<CSherbournCommand>(command));
}

void CSherbournInterface::AddStatusCommand(CSherbournCommand* command) {
    m_queue.AddSecond(std::unique_ptr<CSherbournCommand>(command));
}

void CSherbournInterface::ReplaceCommand(CSherbournCommand* command) {
    // Copied out first, because the command itself is handed over in the same call.
    const int key = command->Key();
    m_queue.Replace([key](const CSherbournCommand& queued) { return queued.Key() == key; },
                    std::unique_ptr<CSherbournCommand>(command));
}

void CSherbournInterface::ClearStatusQueue() { m_queue.ClearSecond(); }

void CSherbournInterface::ClearQueues() { m_queue.Clear(); }

int CSherbournInterface::NQueuedCommands() { return m_queue.Count(); }

int CSherbournInterface::CanAccept(int typeId) { return typeId == kControllerType ? 1 : 0; }

// Commands queued while the line was down are stale by the time it comes up.
void CSherbournInterface::Connected(int connected) {
    if (connected) ClearQueues();
    CDeviceNetwork::Connected(connected);
}

int CSherbournInterface::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_queue.PollSendState() == CPacedQueue<CSherbournCommand>::kHolding) return 0;
    return m_queue.Count() > 0 ? 1 : 0;
}

int CSherbournInterface::ProcessCommand() {
    std::unique_ptr<CSherbournCommand> command;
    {
        // The lock ends with this block, so the write below does not keep others from the queue.
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        command = m_queue.Take();
        if (!command) return 1;
        const auto delay = static_cast<std::uint32_t>(std::max(command->Delay(), 0));
        if (!CommThread()) {
            m_queue.NoteSent(delay, 0);  // no line: the command is dropped
            return 1;
        }
        // The wait ends as the time-out is reached, not a tick after it.
        const char code = command->ReplyCode();
        // The default 1000 becomes 999; a time-out of 0 or less becomes 0.
        const auto timeout = static_cast<std::uint32_t>(std::max(command->ReplyTimeout() - 1, 0));
        m_queue.SetTimeoutTrace(std::string("Command timed out ") + code);
        m_queue.NoteSent(delay, timeout, static_cast<unsigned char>(code));
        // The precision bounds the print, since a full command has no terminating null.
        Trace("\nsend Sherbourn MSG:  %.*s", std::min(command->Length() - 1, kMaxTracedCommand), command->Bytes() + 1);
    }
    // The command has left the queue and is freed on return, so a failed write is not repeated
    // from here.
    return Write(command->Bytes(), command->Length());
}

// Asked only when no further start byte has arrived. A frequency report, for example, waits for 11
// bytes: the start byte and ten characters.
bool CSherbournInterface::IsIncomplete(const std::uint8_t* message, int length) {
    if (length <= 3) return true;
    if (CodeIs(message, "14M") || CodeIs(message, "14N")) return length < kStatusLength;
    if (CodeIs(message, "14K") || CodeIs(message, "14L")) return length < kLevelLength;
    if (CodeIs(message, "14J")) return length < kTunerLength;
    return false;
}

int CSherbournInterface::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    if (count >= kBufferSize) {
        AssertWrap(kSource, 228);
        return 0;
    }
    // On overflow the older, unfinished bytes are given up and the new ones kept.
    if (m_buffer.Size() + count >= kBufferSize) {
        AssertWrap(kSource, 235);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, count);
    for (;;) {
        const std::uint8_t* data = m_buffer.Data();
        const auto* start = static_cast<const std::uint8_t*>(std::memchr(data, CSherbournCommand::kStart, m_buffer.Size()));
        // Also the usual way out of the loop: once every message is taken, the buffer is empty and
        // the search finds nothing.
        if (!start) {
            m_buffer.Clear();
            return 1;
        }
        // Drops stray bytes before the start byte. From "xx@11z@14", "@11z" is dispatched and
        // "@14" stays for the next call.
        m_buffer.DropFront(static_cast<int>(start - data));
        const auto* next = static_cast<const std::uint8_t*>(
            std::memchr(m_buffer.Data() + 1, CSherbournCommand::kStart, m_buffer.Size() - 1));
        const int length = next ? static_cast<int>(next - m_buffer.Data()) : m_buffer.Size();
        // A following start byte ends a message even below its expected length, so the parsers
        // check lengths themselves.
        if (!next && IsIncomplete(m_buffer.Data(), length)) return 1;
        const std::string message = m_buffer.Text(0, length);
        m_buffer.DropFront(length);
        DispatchMessage(message);
    }
}

// An answer repeats the code's third character, except where the device answers with another
// message: a volume with its level report, a tuning with the frequency report.
int CSherbournInterface::ReleaseWait(char code) {
    if (m_queue.Release(static_cast<unsigned char>(code))) return 1;
    switch (code) {
    case 'K': return m_queue.Release('U');
    // A tuning sent as "12710110" waits on '7' and one sent as "1281010" on '8'; either wait ends
    // with the "14J" report.
    case 'J': return m_queue.Release('7') || m_queue.Release('8');
    case 'L': return m_queue.Release('V');
    default: return 0;
    }
}

void CSherbournInterface::DispatchMessage(const std::string& message) {
    Trace("receive Sherbourn MSG:  %s", message.c_str());
    if (message.size() > 3) {
        // Held only while the wait is released, not during parsing, where controllers may queue
        // new commands.
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        if (ReleaseWait(message[3])) Trace(" CTS");
    }
    const std::string text = message.substr(1);
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* controller = dynamic_cast<CSherbournPT*>(Client(i))) controller->ParseReply(text);
}
