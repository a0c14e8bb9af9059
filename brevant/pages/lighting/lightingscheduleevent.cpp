/*
 * Turns edits of one schedule event into controller messages and keeps the command list that comes
 * back. Each message starts with the schedule and event index, which together name the event.
 * RequestCommands asks for the list, and OnMessage stores it and tells the listeners; adding or
 * removing a command leaves m_commands alone until such a message arrives.
 */
#include "brevant/pages/lighting/lightingscheduleevent.h"

#include <vector>

#include "common/qmserver.h"
#include "common/serversend.h"

CLightingScheduleEvent::CLightingScheduleEvent(const CLightingEventRecord& record, int scheduleIndex, int eventIndex)
    : CScheduleTime(record.name, record.kind, record.minutes), m_nScheduleIndex(scheduleIndex), m_nEventIndex(eventIndex) {
    m_bChanged = false;
    if (CQMServer* server = GetServer()) server->AddSink(this);
}

CLightingScheduleEvent::~CLightingScheduleEvent() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

// Extra values follow the two indexes: RemoveCommand(3) on schedule 1, event 2 writes 1, 2, 3.
void CLightingScheduleEvent::SendIndexed(std::int16_t messageId, std::initializer_list<int> values) {
    CQMMSG record = IntRecord(0, messageId, {m_nScheduleIndex, m_nEventIndex});
    for (int value : values) record.PutInt(value);
    SendToServer(record);
}

void CLightingScheduleEvent::Save() {
    SendIndexed(kMsgSave, {m_nKind, m_nValue});
    // No answer is awaited, so SaveIfModified sends nothing more until the next change.
    ClearChanged();
}

void CLightingScheduleEvent::SaveIfModified() {
    if (IsChanged()) Save();
}

void CLightingScheduleEvent::RequestCommands() {
    SendInts(ID(), kMsgCommandsRequest, {m_nScheduleIndex, m_nEventIndex});
}

void CLightingScheduleEvent::AddKeypadCommand(std::int32_t commandId) { SendIndexed(kMsgAddKeypadCommand, {commandId}); }

void CLightingScheduleEvent::AddSwitchCommand(std::int32_t deviceId, std::int32_t commandId) {
    SendIndexed(kMsgAddSwitchCommand, {deviceId, commandId});
}

void CLightingScheduleEvent::RemoveCommand(int position) { SendIndexed(kMsgRemove, {position}); }

void CLightingScheduleEvent::Test() { SendIndexed(kMsgTest, {}); }

CQMString CLightingScheduleEvent::KindAndTimeText() const {
    CQMString text(CQMSTRING_WCHAR);
    CQMString kind = GetKindName();
    CQMString time = FormatOffset(0);
    text.Format(u"%s %s", static_cast<const char16_t*>(kind), static_cast<const char16_t*>(time));
    return text;
}

void CLightingScheduleEvent::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgCommands) return;
    std::vector<CLightingCommandRecord> commands;
    // The result is ignored on purpose of display: a reply cut short still replaces the old list
    // with its whole entries.
    lighting::ReadCommandRecords(record, commands);
    m_commands = std::move(commands);
    Broadcast(m_nEventIndex, kCommandsChanged);
}
