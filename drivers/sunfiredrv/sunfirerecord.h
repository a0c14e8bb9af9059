#pragma once
#include <array>
#include <cstdint>

// One queued Sunfire command as it goes out: its start character, the command characters and CR,
// with the key and kind by which a newer command replaces it and the pacing the link gives it.
class CSunfireRecord {
public:
    static constexpr int kTextSize = 16;
    static constexpr int kDefaultReplyTimeout = 600;
    static constexpr int kNoKey = -1;

    // A command that does not leave room for the CR loses it.
    CSunfireRecord(char start, const char* command);
    virtual ~CSunfireRecord() = default;

    const char* Text() const { return m_text.data(); }
    int Length() const { return m_nLength; }
    // The first command character, after the start character; 0 for an empty command.
    char FirstCharacter() const { return m_nLength > 1 ? m_text[1] : '\0'; }

    int Key() const { return m_nKey; }
    std::uint8_t Kind() const { return m_nKind; }
    void SetKey(int key, std::uint8_t kind) {
        m_nKey = key;
        m_nKind = kind;
    }
    bool IsKeyed(int key, std::uint8_t kind) const { return m_nKey == key && m_nKind == kind; }

    int ReplyTimeout() const { return m_nReplyTimeout; }
    void SetReplyTimeout(int ms) { m_nReplyTimeout = ms; }
    int Gap() const { return m_nGap; }
    void SetGap(int ms) { m_nGap = ms; }

private:
    std::array<char, kTextSize> m_text{};
    int m_nLength = 0;
    int m_nKey = kNoKey;
    std::uint8_t m_nKind = 0;
    int m_nReplyTimeout = kDefaultReplyTimeout;
    int m_nGap = 0;
};

// Key kinds: a newer command of the same key and kind makes an unsent older one pointless.
namespace sunfire {
constexpr std::uint8_t kVolumeKind = 1;
constexpr std::uint8_t kSourceKind = 2;
}  // namespace sunfire
