#pragma once
#include <array>
#include <cstdint>

// One command for a receiver: its characters with the CR that ends it, the zone it belongs to,
// whether it sets a zone's volume, and how the link paces it (how long to wait for the reply,
// how long to keep the line quiet after it).
class CDenonAVRCommand {
public:
    static constexpr int kTextSize = 64;
    static constexpr int kDefaultReplyTimeout = 600;

    // Takes at most 64 characters of text; a CR follows when there is room, then a NUL.
    explicit CDenonAVRCommand(const char* text);

    const char* Text() const { return m_text.data(); }
    int Length() const { return m_nLength; }
    // The characters without the CR.
    int TextLength() const { return m_nLength > 0 && m_text[m_nLength - 1] == '\r' ? m_nLength - 1 : m_nLength; }
    // The two characters a reply to this command starts with, first in the high byte.
    std::uint16_t ReplyKey() const;
    int ZoneKey() const { return m_nZoneKey; }
    int IsVolume() const { return m_bVolume; }
    int ReplyTimeout() const { return m_nReplyTimeout; }
    int Gap() const { return m_nGap; }

    void SetZoneKey(int zone) { m_nZoneKey = zone; }
    void SetZoneVolumeKey(int zone) {
        m_nZoneKey = zone;
        m_bVolume = 1;
    }
    void SetReplyTimeout(int ms) { m_nReplyTimeout = ms; }
    void SetGap(int ms) { m_nGap = ms; }

private:
    std::array<char, kTextSize> m_text{};
    int m_nLength = 0;
    int m_nZoneKey = -1;
    int m_bVolume = 0;
    int m_nReplyTimeout = kDefaultReplyTimeout;
    int m_nGap = 0;
};
