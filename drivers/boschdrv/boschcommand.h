#pragma once
#include <cstdint>
#include <vector>

// One frame of the panel's binary line, either way: code, length (the bytes after it, checksum
// included), data, checksum (255 minus the 8-bit sum of all before it). An outgoing frame is
// built from its code one data byte at a time and holds at most kMaxBytes.
class CBoschCommand {
public:
    static constexpr int kMaxBytes = 128;
    // The panel's requests: the status poll, the reset and the zone texts.
    static constexpr std::uint8_t kPanelRequest = 117;
    static constexpr std::uint8_t kKeyCodes = 120;

    explicit CBoschCommand(std::uint8_t code);

    // False, and the frame unchanged, when the byte would not fit.
    bool Append(std::uint8_t byte);
    std::uint8_t Code() const { return m_bytes[0]; }
    int NData() const { return static_cast<int>(m_bytes.size()) - 3; }
    // Data byte i, or -1 past the data.
    int Data(int i) const { return i >= 0 && i < NData() ? m_bytes[static_cast<std::size_t>(i) + 2] : -1; }
    const std::uint8_t* Bytes() const { return m_bytes.data(); }
    int Size() const { return static_cast<int>(m_bytes.size()); }
    // How long the link waits after sending this frame before the next one.
    int Pause() const { return m_nPauseMs; }
    void SetPause(int ms) { m_nPauseMs = ms; }
    // Key codes carry the user's code: such a frame is never traced.
    bool CarriesCode() const { return Code() == kKeyCodes; }

    // The checksum of n bytes: 255 minus their 8-bit sum.
    static std::uint8_t Checksum(const std::uint8_t* bytes, int n);

private:
    std::vector<std::uint8_t> m_bytes;
    int m_nPauseMs = 0;
};
