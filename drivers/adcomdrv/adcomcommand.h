#pragma once
#include <cstdint>
#include <string>

// One queued command to the receiver: "{", two code bytes, "}".
struct CAdcomCommand {
    static constexpr int kReplyTimeoutMs = 600;

    CAdcomCommand(std::uint8_t c1, std::uint8_t c2, int gapMs = 0) : m_data{'{', c1, c2, '}'}, m_nGap(gapMs) {}
    // The command as text, for the trace.
    std::string Text() const { return std::string(reinterpret_cast<const char*>(m_data), sizeof m_data); }

    std::uint8_t m_data[4];
    int m_nCount = 4;
    int m_nReplyTimeout = kReplyTimeoutMs;
    int m_nGap = 0;  // ms that must pass after sending before the next command
};
