#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

// A received RNET message read as its parts: the target and source addresses, the type, the two
// paths (none for a status report, type 06) and the body, which ends before the checksum and F7.
// A path count above 4, or paths that reach past the message, read as no paths. Every read of the
// body is checked against the message: a byte that is not there reads -1.
class RNETFrame {
public:
    static constexpr int kMaxPath = 4;
    enum Type { kSetData = 0x00, kRequestData = 0x01, kAcknowledge = 0x02, kEvent = 0x05, kStatus = 0x06 };
    // A path test's byte that matches every byte.
    static constexpr int kAny = -1;

    RNETFrame(const std::uint8_t* bytes, int length);

    // The fixed part (bytes 1 to 7) is there.
    bool Valid() const { return m_nLength >= 8; }
    int TargetController() const { return Byte(1); }
    int TargetZone() const { return Byte(2); }
    int TargetKeypad() const { return Byte(3); }
    int SourceController() const { return Byte(4); }
    int SourceZone() const { return Byte(5); }
    int SourceKeypad() const { return Byte(6); }
    int Type() const { return Byte(7); }

    int TargetPathCount() const { return m_nTargetCount; }
    int SourcePathCount() const { return m_nSourceCount; }
    int TargetPath(int i) const { return i >= 0 && i < m_nTargetCount ? m_target[i] : -1; }
    int SourcePath(int i) const { return i >= 0 && i < m_nSourceCount ? m_source[i] : -1; }
    // The path is exactly these bytes (kAny matches every byte).
    bool TargetIs(std::initializer_list<int> path) const { return Matches(m_target, m_nTargetCount, path); }
    bool SourceIs(std::initializer_list<int> path) const { return Matches(m_source, m_nSourceCount, path); }

    int BodyLength() const { return m_nBodyLength; }
    int Body(int i) const { return i >= 0 && i < m_nBodyLength ? m_pBytes[m_nBodyStart + i] : -1; }
    // A set-data message's data: body byte 6 on.
    int Data(int i) const { return i >= 0 ? Body(6 + i) : -1; }
    // The n body bytes from i, when all are there.
    bool BodyHas(int i, int n) const { return i >= 0 && n >= 0 && i + n <= m_nBodyLength; }
    const std::uint8_t* BodyAt(int i) const { return m_pBytes + m_nBodyStart + i; }
    // A display text of a tuner or peripheral on the bus: set data from zone 7D to keypad 79 of
    // zone 00 of controller 7D (or, for a controller's built-in tuners, 00), paths [01 01]. The
    // RNET id it is for, or -1.
    int DisplayTextFor(bool alsoController0) const;
    // The body in hex, for traces.
    std::string BodyHex() const;

private:
    int Byte(int i) const { return i < m_nLength ? m_pBytes[i] : -1; }
    static bool Matches(const int* path, int count, std::initializer_list<int> wanted);

    const std::uint8_t* m_pBytes;
    int m_nLength;
    int m_target[kMaxPath] = {};
    int m_source[kMaxPath] = {};
    int m_nTargetCount = 0;
    int m_nSourceCount = 0;
    int m_nBodyStart = 0;
    int m_nBodyLength = 0;
};
