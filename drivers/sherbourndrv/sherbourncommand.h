#pragma once
#include <array>
#include <cstdint>

// One command for the PT-7010A: the start byte and its code with arguments, as they go out (the
// device takes no terminator), with the pacing the port gives it and the key by which a newer
// command of the same kind replaces it.
class CSherbournCommand {
public:
    static constexpr int kBufferSize = 32;
    static constexpr char kStart = 0x40;
    static constexpr int kNoKey = -1;
    static constexpr int kDefaultReplyTimeout = 1000;

    // A text of more than 31 characters is cut.
    explicit CSherbournCommand(const char* text);

    const char* Bytes() const { return m_bytes.data(); }
    int Length() const { return m_nLength; }
    // The code character the device's answer repeats (the third of the code); 0 when too short.
    char ReplyCode() const { return m_nLength > 3 ? m_bytes[3] : 0; }
    int Key() const { return m_nKey; }
    int ReplyTimeout() const { return m_nReplyTimeout; }
    int Delay() const { return m_nDelay; }

    void SetKey(int key) { m_nKey = key; }
    void SetReplyTimeout(int ms) { m_nReplyTimeout = ms; }
    void SetDelay(int ms) { m_nDelay = ms; }

private:
    std::array<char, kBufferSize> m_bytes{};
    int m_nLength = 0;
    int m_nKey = kNoKey;
    int m_nReplyTimeout = kDefaultReplyTimeout;
    int m_nDelay = 0;
};
