#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "drivers/displayframe/serialdisplay.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/pacedqueue.h"

// A command of a synchronous display: its 9 bytes and how often it has been sent unanswered.
struct CSyncCommand {
    std::array<std::uint8_t, 9> bytes{};
    int attempts = 0;
};

// A serial display that the comm thread sends the head command to and then waits for, up to
// 5 s for an answer ending in CR; an unanswered command stays at the head and goes again, until
// it has been tried eleven times. Bytes that come outside the wait are traced line by line.
class CSynchronousDisplay : public CSerialDisplay {
public:
    static constexpr int kBufferSize = 256;
    static constexpr std::uint32_t kAnswerWaitMs = 5000;
    static constexpr std::uint32_t kReadWaitMs = 10;
    static constexpr std::uint32_t kReadPauseMs = 25;
    // Tries past this many drop the command.
    static constexpr int kMaxRetries = 10;

    using CSerialDisplay::CSerialDisplay;
    ~CSynchronousDisplay() override;

    int HasCommand() override { return m_queue.IsEmpty() ? 0 : 1; }
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    int QueuedCommands() { return m_queue.Count(); }

protected:
    void QueueCommand(std::unique_ptr<CSyncCommand> command) { m_queue.Add(std::move(command)); }

private:
    // Reads until a CR arrives or the wait has passed; true for the CR.
    bool AwaitAnswer();

    // The queue's own pacing is unused: the wait happens inside ProcessCommand.
    CPacedQueue<CSyncCommand> m_queue{*this, ""};
    CByteBuffer<kBufferSize> m_buffer;
};
