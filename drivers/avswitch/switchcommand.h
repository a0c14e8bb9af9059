#pragma once
#include <string>

// One queued command of a switch: its text as it goes on the line, the query it is (0: a plain
// command) with the output it asks about, the key a newer command replaces it by (-1: none), how
// long its reply may take (0: none awaited) and how long the next command must wait after it.
struct CSwitchCommand {
    static constexpr int kDefaultTimeoutMs = 600;

    std::string text;
    int kind = 0;
    int queriedOutput = -1;
    int m_nKey = -1;
    int m_nReplyTimeout = kDefaultTimeoutMs;
    int m_nGap = 0;
};
