#pragma once
#include <array>

// A command of a timed display: its text as it goes on the line, the query it is (0: a plain
// command), how long its reply may take and how long the next command must wait after it.
struct CTimedCommand {
    static constexpr int kDefaultTimeoutMs = 600;

    std::array<char, 16> text{};
    int length = 0;
    int kind = 0;
    int m_nReplyTimeout = kDefaultTimeoutMs;
    int m_nGap = 0;
};
