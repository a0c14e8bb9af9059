#pragma once
#include <cstdint>
#include <vector>

#include "brevant/core/scheduletime.h"
#include "brevant/core/sink.h"
#include "brevant/pages/lighting/lightingreplies.h"
#include "common/messagesink.h"

// One event of a lighting schedule as the controller keeps it: its time, and the commands it
// runs, fetched from the controller and told to the windows that listen. Every change goes to
// the controller at once; the event itself keeps nothing beyond what it shows.
class CLightingScheduleEvent : public CScheduleTime, public CSinkServer, public CMessageSink {
public:
    static constexpr std::int16_t kMsgSave = 3220;
    static constexpr std::int16_t kMsgCommandsRequest = 3222;
    static constexpr std::int16_t kMsgCommands = 3223;
    static constexpr std::int16_t kMsgRemove = 3224;
    static constexpr std::int16_t kMsgAddKeypadCommand = 3236;
    static constexpr std::int16_t kMsgAddSwitchCommand = 3238;
    static constexpr std::int16_t kMsgTest = 3240;
    // What the listeners hear when the command list changed.
    static constexpr int kCommandsChanged = 1;

    CLightingScheduleEvent(const CLightingEventRecord& record, int scheduleIndex, int eventIndex);
    ~CLightingScheduleEvent() override;

    int GetScheduleIndex() const { return m_nScheduleIndex; }
    int GetEventIndex() const { return m_nEventIndex; }
    const std::vector<CLightingCommandRecord>& GetCommands() const { return m_commands; }
    void SetKind(int kind) { m_nKind = kind; }

    // 3220 with the time, and the change is no longer pending.
    void Save();
    void SaveIfModified();
    void RequestCommands();
    void AddKeypadCommand(std::int32_t commandId);
    void AddSwitchCommand(std::int32_t deviceId, std::int32_t commandId);
    void RemoveCommand(int position);
    void Test();
    // "Sunset +30m", or the clock time.
    CQMString TimeText() const { return FormatOffset(1); }
    // The kind's word and the time, as a title names the event.
    CQMString KindAndTimeText() const;

    void OnMessage(CQMMSG* record) override;

private:
    void SendIndexed(std::int16_t messageId, std::initializer_list<int> values);

    int m_nScheduleIndex;
    int m_nEventIndex;
    std::vector<CLightingCommandRecord> m_commands;
};
