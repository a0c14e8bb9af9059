#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One RNET message on its way out, built as it goes on the line: F0, the escaped address, type,
// paths and body, then the checksum and F7 (Finish). A byte with its top bit set goes as F1 and
// its complement; the checksum is the sum of the line bytes before it plus their count, mod 128.
class CCAV66Command {
public:
    static constexpr int kMaxBytes = 256;
    static constexpr std::uint8_t kStart = 0xF0;
    static constexpr std::uint8_t kEscape = 0xF1;
    static constexpr std::uint8_t kEnd = 0xF7;
    // The keypad id that addresses a controller itself.
    static constexpr std::uint8_t kController = 0x7F;

    CCAV66Command();
    // F0, target controller and zone, 7F, 00, source zone and keypad; the caller adds the rest.
    CCAV66Command(int targetController, int targetZone, int sourceZone, int sourceKeypad);
    // A key event from the keypad kp with path (h, 00), event id (k, e), timestamp 0, data (f, g),
    // finished.
    CCAV66Command(int kp, int tc, int tz, int sz, int k, int e, int f, int g, int h);
    // The same with timestamp (f, g), data (h, l) and path (m, 00).
    CCAV66Command(int kp, int tc, int tz, int sz, int k, int e, int f, int g, int h, int l, int m);
    virtual ~CCAV66Command() = default;

    void Add(int byte);
    void Add(std::initializer_list<int> bytes) {
        for (int byte : bytes) Add(byte);
    }
    void Finish();

    const std::uint8_t* Bytes() const { return m_bytes; }
    int Length() const { return m_nLength; }

    int m_nWait = 0;        // ms after this message before the next may go
    int m_nZoneIndex = -1;  // a volume message's zone
    int m_nZoneID = -1;     // a source select's zone, whose busy state ends once it went

private:
    void Put(std::uint8_t byte);

    std::uint8_t m_bytes[kMaxBytes] = {kStart};
    int m_nLength = 1;
};

// A key of an RNET tuner (its id on the bus d = RNET id - 1), as from keypad 70 on zone 7D.
class CST2Command : public CCAV66Command {
public:
    CST2Command(int d, int key);
};

// One received message with its escapes undone.
class CCAV66Message {
public:
    CCAV66Message(const std::uint8_t* bytes, int length) : m_bytes(bytes, bytes + length) {}
    virtual ~CCAV66Message() = default;

    const std::uint8_t* Bytes() const { return m_bytes.data(); }
    int Length() const { return static_cast<int>(m_bytes.size()); }

private:
    std::vector<std::uint8_t> m_bytes;
};

namespace rnet {
// Undoes the escapes of a message in place, in one pass: each F1 goes and the byte after it is
// complemented (and not looked at again). The new length.
int Unescape(std::uint8_t* bytes, int length);
// The trace form: "{F0 00 00 7F 00 00 70} 05 ...", at most 64 bytes and "..." after.
std::string TraceForm(const std::uint8_t* bytes, int length);
}  // namespace rnet
