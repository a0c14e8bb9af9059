#pragma once
#include <algorithm>
#include <cstring>
#include <string>

// One queued ASCII command of the Zhd or the Z-tuner: at most MaxChars characters of the text,
// and CR after them when the text is shorter; no checksum.
template <int MaxChars>
struct CParasoundTextCommand {
    static constexpr int kReplyTimeoutMs = 600;

    explicit CParasoundTextCommand(const std::string& text) {
        m_nCount = std::min(static_cast<int>(text.size()), MaxChars);
        std::memcpy(m_data, text.data(), static_cast<std::size_t>(m_nCount));
        if (m_nCount < MaxChars) m_data[m_nCount++] = '\r';
    }
    // The text as sent, without its CR.
    std::string Text() const {
        const int n = m_nCount > 0 && m_data[m_nCount - 1] == '\r' ? m_nCount - 1 : m_nCount;
        return std::string(m_data, static_cast<std::size_t>(n));
    }

    char m_data[MaxChars + 2] = {};
    int m_nCount = 0;
    int m_nReplyTimeout = kReplyTimeoutMs;
    int m_nGap = 0;
};

using CZhdCommand = CParasoundTextCommand<6>;
using CZ2TunerCommand = CParasoundTextCommand<16>;
