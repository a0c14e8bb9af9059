#include "drivers/avswitch/ownportswitch.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/qmstring.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/idserver.h"

COwnPortSwitch::COwnPortSwitch(CSystemComponentDef* def, const CSwitchFraming& framing, int param1, int param2)
    : CAudioZoneCtlr(def),
      CDeviceInterface(param1, param2, TypeName()),
      m_framing{framing.textLimit,  framing.zoneName,     std::clamp(framing.bufferSize, 2, kMaxBuffer),
                framing.source,     framing.tooLargeLine, framing.overflowLine,
                framing.sendTrace},
      m_queue(*this, "Command timed out") {}

COwnPortSwitch::~COwnPortSwitch() { m_queue.Clear(); }

int COwnPortSwitch::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

int COwnPortSwitch::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void COwnPortSwitch::Install() {
    NumberZones(1);
    for (int i = 0; i < NZones(); ++i) {
        CQMString name;
        name.Format(m_framing.zoneName, i + 1);
        Zone(i)->SetName(name);
    }
    for (int i = 0; i < MaxSources(); ++i) Source(i)->SetID(CIDServer::NewID());
    CAudioZoneCtlr::Install();
}

CQMString COwnPortSwitch::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

std::unique_ptr<CSwitchCommand> COwnPortSwitch::MakeCommand(std::string_view text, int kind, int queriedOutput) const {
    auto command = std::make_unique<CSwitchCommand>();
    command->text = std::string(text.substr(0, static_cast<std::size_t>(m_framing.textLimit)));
    command->kind = kind;
    command->queriedOutput = queriedOutput;
    return command;
}

void COwnPortSwitch::QueueCommand(std::unique_ptr<CSwitchCommand> command) { m_queue.Add(std::move(command)); }

void COwnPortSwitch::ReplaceCommand(std::unique_ptr<CSwitchCommand> command) {
    if (!command) return;
    const int key = command->m_nKey;
    m_queue.Replace([key](const CSwitchCommand& queued) { return queued.m_nKey == key; }, std::move(command));
}

int COwnPortSwitch::PendingKind() {
    CQMCriticalLock lock(m_queue.Lock(), m_framing.source, __LINE__);
    return m_nPendingKind;
}

int COwnPortSwitch::QueriedOutput() {
    CQMCriticalLock lock(m_queue.Lock(), m_framing.source, __LINE__);
    return m_nQueriedOutput;
}

void COwnPortSwitch::EndPending() {
    CQMCriticalLock lock(m_queue.Lock(), m_framing.source, __LINE__);
    m_nPendingKind = 0;
    m_nQueriedOutput = -1;
}

int COwnPortSwitch::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), m_framing.source, __LINE__);
    const Queue::SendState state = m_queue.PollSendState();
    if (state == Queue::kHolding) return 0;
    // A reply after the time-out answers nothing.
    if (state == Queue::kTimedOut) {
        m_nPendingKind = 0;
        m_nQueriedOutput = -1;
    }
    return m_queue.IsEmpty() ? 0 : 1;
}

int COwnPortSwitch::ProcessCommand() {
    CQMCriticalLock lock(m_queue.Lock(), m_framing.source, __LINE__);
    // Without a line the command is dropped: nobody would answer it.
    const bool line = CommThread() != nullptr;
    std::unique_ptr<CSwitchCommand> command = m_queue.TakeToSend(line);
    if (!command) return 1;
    m_nPendingKind = command->kind;
    m_nQueriedOutput = command->queriedOutput;
    if (!line) return 1;
    Trace(m_framing.sendTrace, command->text.c_str());
    return Write(command->text.data(), static_cast<int>(command->text.size()));
}

int COwnPortSwitch::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    if (n >= m_framing.bufferSize) {
        AssertWrap(m_framing.source, m_framing.tooLargeLine);
        return 0;
    }
    if (m_buffer.Size() + n >= m_framing.bufferSize) {
        AssertWrap(m_framing.source, m_framing.overflowLine);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, n);
    m_receiveTimer.Restart();
    while (m_buffer.Size() > 2) {
        const std::uint8_t* data = m_buffer.Data();
        int end = -1;
        for (int i = 1; i + 1 < m_buffer.Size(); ++i)
            if (data[i] == '\r' && data[i + 1] == '\n') {
                end = i;
                break;
            }
        if (end < 0) break;
        const int length = end + 2;
        // The parser's own copy, NUL-terminated, which it may cut.
        char line[kMaxBuffer + 1] = {};
        std::copy_n(data, length, line);
        m_buffer.DropFront(length);
        if (m_buffer.Size() <= 2) m_queue.EndWait();
        ParseLine(line, length);
    }
    return 1;
}

void COwnPortSwitch::RememberSource(CAudioZone* zone, bool replyPath) {
    if (!zone || zone->ActiveSourceID() < 0 || (replyPath && !zone->IsOn())) return;
    zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
}

void COwnPortSwitch::TurnOffWithMemory(CAudioZone* zone) {
    if (!zone) return;
    RememberSource(zone, true);
    zone->RegisterIsOn(0, 1);
}
