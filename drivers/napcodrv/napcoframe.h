#pragma once
#include <array>
#include <cstdint>
#include <vector>

// One frame of the panel's line, either way: the key byte K plain, then command, length N, four
// parameters, N data bytes and the checksum, each XOR a key that starts at K + 53 and grows by K.
// The checksum is K + 1 plus the plain bytes before it. In a request N may count the bytes asked
// for rather than the data sent.
struct CNapcoFrame {
    static constexpr std::uint8_t kKey = 0x86;
    static constexpr int kMaxData = 128;
    // The key byte, the six header bytes and the checksum.
    static constexpr int kOverhead = 8;

    std::uint8_t cmd = 0;
    std::uint8_t n = 0;
    std::array<std::uint8_t, 4> p{};
    std::vector<std::uint8_t> data;

    std::vector<std::uint8_t> Encode(std::uint8_t key = kKey) const;
};

// The scrambling key of one frame: the byte to XOR with next.
class CNapcoKey {
public:
    explicit CNapcoKey(std::uint8_t key) : m_step(key), m_next(static_cast<std::uint8_t>(key + 53)) {}
    std::uint8_t Next() {
        const std::uint8_t key = m_next;
        m_next = static_cast<std::uint8_t>(m_next + m_step);
        return key;
    }

private:
    std::uint8_t m_step;
    std::uint8_t m_next;
};

// What starts the receive buffer: too little yet, a frame not all there, a plain status message
// (01 06 area event zone x), a length above 128 or a checksum mismatch (one byte to drop), or a
// valid frame. consumed counts the bytes it takes.
struct CNapcoScan {
    enum Result { kWait, kPartial, kStatusMessage, kBadLength, kBadChecksum, kFrame };
    static constexpr int kStatusBytes = 6;

    Result result = kWait;
    int consumed = 0;
    CNapcoFrame frame;
    std::array<std::uint8_t, kStatusBytes> status{};
};

CNapcoScan ScanNapcoFrame(const std::uint8_t* bytes, int n);
