#pragma once
#include <array>

// One command for a device on the Marantz line: "@", its text and CR as they go out, with the
// pacing the link gives it and the key by which a newer command of the same kind replaces it.
class CMarantzCommand {
public:
    static constexpr int kFrameSize = 64;
    static constexpr int kDefaultReplyTimeout = 600;
    static constexpr int kNoKey = -1;

    // A text of more than 62 characters is cut and loses its CR.
    explicit CMarantzCommand(const char* text);

    // Keys by zone and kind: a volume, bass or treble command replaces only a queued one of the
    // same zone and kind.
    enum Kind { kVolume, kBass, kTreble };
    static int KeyOf(Kind kind, int zoneIndex) { return zoneIndex * 4 + kind; }

    const char* Frame() const { return m_frame.data(); }
    int Length() const { return m_nLength; }
    // The characters between the "@" and the CR.
    int TextLength() const;
    // Frame bytes 2, 3 and 4, which the device's echo repeats; 0 when the frame is too short.
    int ReplyKey() const;
    int Key() const { return m_nKey; }
    int ReplyTimeout() const { return m_nReplyTimeout; }
    int HoldOff() const { return m_nHoldOff; }

    void SetKey(int key) { m_nKey = key; }
    void SetReplyTimeout(int ms) { m_nReplyTimeout = ms; }
    void SetHoldOff(int ms) { m_nHoldOff = ms; }

    // Three frame bytes as one value: the key an echo is matched by.
    static int PackKey(const char* threeBytes);

private:
    std::array<char, kFrameSize> m_frame{};
    int m_nLength = 0;
    int m_nKey = kNoKey;
    int m_nReplyTimeout = kDefaultReplyTimeout;
    int m_nHoldOff = 0;
};
