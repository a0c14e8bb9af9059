#pragma once
#include <cstdint>

#include "varkel/runtime/qmtimer.h"

// Paces the network link's connection attempts while the receiver is away, for ever: the first
// at once, the next after 50 ms, twice as long after each further failure, at most 5 s apart; a
// connection made starts over. The attempts are traced at first and then once a minute, so that
// a receiver switched off for the night leaves a few lines in the trace, not thousands.
class CIntegraReconnect {
public:
    static constexpr std::uint32_t kFirstWaitMs = 50;
    static constexpr std::uint32_t kLongestWaitMs = 5000;
    static constexpr std::uint32_t kTraceEveryMs = 60000;

    bool Due() const;
    // Whether the attempt about to be made is traced; asked once per attempt.
    bool TraceAttempt();
    void Failed();
    void Succeeded();

private:
    std::uint32_t m_nWaitMs = 0;  // 0: no failure since the last connection
    CQMTimer m_failedAt;
    CQMTimer m_tracedAt;
};
