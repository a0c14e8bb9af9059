#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "drivers/avswitch/switchline.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"

// What a switch that is its own port keeps of its own: its command text limit, its zone name
// format, its receive rules and the trace of each command sent.
struct CSwitchFraming {
    int textLimit;
    const char* zoneName;
    CSwitchReceive receive;
    const char* sendTrace;
};

// An A/V matrix switch on its own serial line, presented as a zone controller: every output a
// zone, every input a source. Zone operations only queue commands; the comm thread sends them one
// at a time, each with its own reply time-out and hold-off, and hands the reply frames to the
// driver's parser.
class COwnPortSwitch : public CAudioZoneCtlr, public CDeviceInterface {
public:
    COwnPortSwitch(CSystemComponentDef* def, const CSwitchFraming& framing, int param1, int param2);
    ~COwnPortSwitch() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // Outputs numbered from 1 and named; zones and sources get new ids.
    void Install() override;
    CQMString SourceName(CAudioSource* source) override;
    int NInputs() override { return MaxSources(); }

    int HasCommand() override { return m_line.HasCommand(); }
    int ProcessCommand() override { return m_line.ProcessCommand(); }
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    int QueuedCommands() { return m_line.Commands().Count(); }
    int PendingKind() { return m_line.PendingKind(); }
    int QueriedOutput() { return m_line.QueriedOutput(); }
    // The receive timer: restarted by every chunk from the line.
    CQMTimer& ReceiveTimer() { return m_line.ReceiveTimer(); }

protected:
    // A record of the text, cut to the driver's limit.
    std::unique_ptr<CSwitchCommand> MakeCommand(std::string_view text, int kind = 0, int queriedOutput = -1) const;
    void QueueCommand(std::unique_ptr<CSwitchCommand> command) { m_line.Commands().Add(std::move(command)); }
    // Queues the command after removing every queued one with its key.
    void ReplaceCommand(std::unique_ptr<CSwitchCommand> command) { m_line.ReplaceCommand(std::move(command)); }
    // One reply frame (n counts its terminator); the frame is the parser's to change. left: the
    // bytes still buffered behind it, by which the driver ends the reply wait.
    virtual void ParseFrame(char* frame, int n, int left) = 0;
    // The pending query ends with each parsed line.
    void EndPending() { m_line.EndPending(); }
    void EndWait() { m_line.EndWait(); }

    void RememberSource(CAudioZone* zone, bool replyPath);
    void TurnOffWithMemory(CAudioZone* zone);

private:
    const CSwitchFraming m_framing;
    CSwitchLine m_line;
};
