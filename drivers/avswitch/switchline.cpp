#include "drivers/avswitch/switchline.h"

#include <string>
#include <utility>

#include "varkel/links/deviceinterface.h"

namespace {
constexpr const char* kSource = "switchline";
}  // namespace

CSwitchLine::CSwitchLine(CDeviceInterface& port, const CSwitchReceive& receive, const char* sendTrace)
    : m_port(port), m_sendTrace(sendTrace), m_queue(port, "Command timed out"), m_receiver(receive) {}

CSwitchLine::~CSwitchLine() { m_queue.Clear(); }

std::unique_ptr<CSwitchCommand> CSwitchLine::MakeCommand(std::string_view text, int limit, int kind, int queriedOutput) {
    auto command = std::make_unique<CSwitchCommand>();
    command->text = std::string(text.substr(0, static_cast<std::size_t>(limit)));
    command->kind = kind;
    command->queriedOutput = queriedOutput;
    return command;
}

void CSwitchLine::ReplaceCommand(std::unique_ptr<CSwitchCommand> command) {
    if (!command) return;
    const int key = command->m_nKey;
    m_queue.Replace([key](const CSwitchCommand& queued) { return queued.m_nKey == key; }, std::move(command));
}

int CSwitchLine::PendingKind() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    return m_nPendingKind;
}

int CSwitchLine::QueriedOutput() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    return m_nQueriedOutput;
}

void CSwitchLine::EndPending() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_nPendingKind = 0;
    m_nQueriedOutput = -1;
}

int CSwitchLine::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    const Queue::SendState state = m_queue.PollSendState();
    if (state == Queue::kHolding) return 0;
    // A reply after the time-out answers nothing.
    if (state == Queue::kTimedOut) EndPending();
    return m_queue.IsEmpty() ? 0 : 1;
}

int CSwitchLine::ProcessCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // Without a line the command is dropped: nobody would answer it.
    const bool line = m_port.CommThread() != nullptr;
    std::unique_ptr<CSwitchCommand> command = m_queue.TakeToSend(line);
    if (!command) return 1;
    m_nPendingKind = command->kind;
    m_nQueriedOutput = command->queriedOutput;
    if (!line) return 1;
    m_port.Trace(m_sendTrace, command->text.c_str());
    return m_port.Write(command->text.data(), static_cast<int>(command->text.size()));
}

int CSwitchLine::Take(const std::uint8_t* bytes, int n, const CSwitchReceiver::Handler& frame) {
    if (!bytes || n <= 0) return 1;
    if (!m_receiver.Refuses(n)) m_receiveTimer.Restart();
    return m_receiver.Take(bytes, n, frame) ? 1 : 0;
}
