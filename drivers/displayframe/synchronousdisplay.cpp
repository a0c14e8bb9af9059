/*
 * Sends one command at a time and blocks the comm thread while it waits for the display's CR.
 * ProcessCommand writes the head of the queue and AwaitAnswer reads the line itself, so an answer
 * that comes in time is used up there and does not reach ProcessIncomingData. The head holds back
 * the commands behind it until it is answered or its tries are used up.
 */
#include "drivers/displayframe/synchronousdisplay.h"

#include <algorithm>

#include "common/qmtime.h"
#include "drivers/displayframe/receivebuffer.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceserver.h"

namespace {
constexpr const char* kSource = "synchronousdisplay";
constexpr std::uint8_t kCR = '\r';
}  // namespace

CSynchronousDisplay::~CSynchronousDisplay() { m_queue.Clear(); }

int CSynchronousDisplay::ProcessCommand() {
    CSyncCommand* command = m_queue.Head();
    if (!command) {
        AssertWrap(kSource, __LINE__);
        return 0;
    }
    if (!CommThread()) return 0;
    // The eleven tries see attempts at 0 to 10; the next call finds 11, drops the command unsent
    // and returns 1. A failed write counts as a try too.
    if (command->attempts > kMaxRetries) {
        m_queue.DropHead();
        return 1;
    }
    const auto size = static_cast<int>(command->bytes.size());
    Trace("SENDING: %s", NarrowText(CTraceServer::HEXString(command->bytes.data(), size)).c_str());
    if (!Write(command->bytes.data(), size)) {
        ++command->attempts;
        return 0;
    }
    if (!AwaitAnswer()) {
        Trace("Error: Response Timeout");
        ++command->attempts;
        return 0;
    }
    m_queue.DropHead();
    Trace("Response OK");
    return 1;
}

bool CSynchronousDisplay::AwaitAnswer() {
    CQMTimer timer;
    std::uint8_t answer[kBufferSize];
    while (timer.Elapsed() < kAnswerWaitMs) {
        const int n = Read(answer, kBufferSize, kReadWaitMs);
        // Only the CR matters, the rest of the answer is discarded. The min keeps the search
        // inside the array.
        if (n > 0 && std::find(answer, answer + std::min(n, kBufferSize), kCR) != answer + std::min(n, kBufferSize)) return true;
        QMSleep(kReadPauseMs);
    }
    return false;
}

int CSynchronousDisplay::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    TakeChunk(m_buffer, bytes, n, kSource, __LINE__);
    while (m_buffer.Size() > 0) {
        const std::uint8_t* end = std::find(m_buffer.Data(), m_buffer.Data() + m_buffer.Size(), kCR);
        if (end == m_buffer.Data() + m_buffer.Size()) break;
        const int length = static_cast<int>(end - m_buffer.Data()) + 1;
        Trace("RECV: %s", NarrowText(CTraceServer::HEXString(m_buffer.Data(), length)).c_str());
        // Bytes after the last CR stay for the next call: "AB", CR, "C" traces three bytes and
        // keeps "C".
        m_buffer.DropFront(length);
    }
    return 1;
}
