#pragma once
#include <string>
#include <utility>

// One queued line for a line port: the text, whether the port awaits a reply line after sending
// it, the milliseconds that must pass after it before the next command goes, and the key a
// newer command of the same kind (a zone's volume) finds it by.
struct CLineCommand {
    static constexpr int kNoKey = -1;

    explicit CLineCommand(std::string text, int expectsReply = 0, int delayMs = 0, int key = kNoKey)
        : m_text(std::move(text)), m_bExpectsReply(expectsReply), m_nDelay(delayMs), m_nKey(key) {}

    std::string m_text;
    int m_bExpectsReply = 0;
    int m_nDelay = 0;
    int m_nKey = kNoKey;
};
