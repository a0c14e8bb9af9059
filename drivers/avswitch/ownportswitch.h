#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "drivers/avswitch/switchcommand.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

// What a switch that is its own port keeps of its own: its command text limit, its zone name
// format, its receive buffer's size with the lines its overflow reports, and the texts its traces
// give it.
struct CSwitchFraming {
    int textLimit;
    const char* zoneName;
    int bufferSize;
    const char* source;
    int tooLargeLine;
    int overflowLine;
    const char* sendTrace;
};

// An A/V matrix switch on its own serial line, presented as a zone controller: every output a
// zone, every input a source. Zone operations only queue commands; the comm thread sends them one
// at a time, each with its own reply time-out and hold-off, and hands the reply lines (ending with
// CR LF) to the driver's parser. The queue, the wait and the pending query are touched only under
// the queue's lock, the component's critical section.
class COwnPortSwitch : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kMaxBuffer = 128;
    using Queue = CPacedQueue<CSwitchCommand>;

    COwnPortSwitch(CSystemComponentDef* def, const CSwitchFraming& framing, int param1, int param2);
    ~COwnPortSwitch() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // Outputs numbered from 1 and named; zones and sources get new ids.
    void Install() override;
    CQMString SourceName(CAudioSource* source) override;
    int NInputs() override { return MaxSources(); }

    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    int QueuedCommands() { return m_queue.Count(); }
    int PendingKind();
    int QueriedOutput();
    // The receive timer: restarted by every chunk from the line.
    CQMTimer& ReceiveTimer() { return m_receiveTimer; }

protected:
    // A record of the text, cut to the driver's limit.
    std::unique_ptr<CSwitchCommand> MakeCommand(std::string_view text, int kind = 0, int queriedOutput = -1) const;
    void QueueCommand(std::unique_ptr<CSwitchCommand> command);
    // Queues the command after removing every queued one with its key.
    void ReplaceCommand(std::unique_ptr<CSwitchCommand> command);
    // One reply line with its CR LF (n counts them); the line is the parser's to change.
    virtual void ParseLine(char* line, int n) = 0;
    // The pending query ends with each parsed line.
    void EndPending();

    // The zone's source is remembered when it has one (on reply paths: and is on); turning off
    // with memory registers it off after that.
    void RememberSource(CAudioZone* zone, bool replyPath);
    void TurnOffWithMemory(CAudioZone* zone);

private:
    const CSwitchFraming m_framing;
    Queue m_queue;
    int m_nPendingKind = 0;
    int m_nQueriedOutput = -1;
    CByteBuffer<kMaxBuffer> m_buffer;
    CQMTimer m_receiveTimer;
};
