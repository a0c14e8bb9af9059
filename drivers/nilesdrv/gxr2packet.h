#pragma once
#include <cstdint>
#include <vector>

#include "platform/socket.h"

// One datagram of the GXR2's Ethernet protocol: an 8-byte header (CIP, TID, SRC, DST, the whole
// length big-endian, 0, CMD) and up to 504 payload bytes, with where it goes and the pause that
// must follow it.
class CGXR2Packet {
public:
    static constexpr int kHeaderBytes = 8;
    static constexpr int kMaxPayload = 504;
    static constexpr int kMaxBytes = kHeaderBytes + kMaxPayload;
    static constexpr std::uint8_t kEndOfItems = 255;

    CGXR2Packet(std::uint8_t cmd, std::uint8_t src, std::uint8_t dst, const platform::SocketAddress& to,
                std::uint32_t delayMs = 0);

    // Payload bytes past the limit are not added.
    void Add(std::uint8_t byte);
    void Add(const std::uint8_t* bytes, int count);
    // A TLV item: type, length, data.
    void AddItem(std::uint8_t type, const std::uint8_t* data, int count);
    // The transaction number and the length field, just before the datagram goes.
    void Stamp(std::uint8_t tid);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    int PayloadCount() const { return static_cast<int>(m_bytes.size()) - kHeaderBytes; }
    const platform::SocketAddress& To() const { return m_to; }
    std::uint32_t DelayMs() const { return m_nDelayMs; }

private:
    std::vector<std::uint8_t> m_bytes;
    platform::SocketAddress m_to;
    std::uint32_t m_nDelayMs;
};

// The fields of a received datagram's header; Read is false for a datagram the link counts as bad
// (shorter than the header, or a length field outside 8-512).
struct GXR2Header {
    std::uint8_t cip = 0, tid = 0, src = 0, dst = 0, cmd = 0;
    int length = 0;
    static bool Read(const std::uint8_t* bytes, int count, GXR2Header& header);
};

// The TLV items of a payload, in order. An item whose length runs past the bytes ends the run
// (it is dropped, never half read); a lone 255 is the end mark and comes out as an item of its own.
class CGXR2Items {
public:
    struct Item {
        std::uint8_t type = 0;
        const std::uint8_t* data = nullptr;
        int length = 0;
    };
    CGXR2Items(const std::uint8_t* bytes, int count) : m_pBytes(bytes), m_nCount(count < 0 ? 0 : count) {}
    bool Next(Item& item);
    // Set once an item did not fit.
    bool Truncated() const { return m_bTruncated; }

private:
    const std::uint8_t* m_pBytes;
    int m_nCount;
    int m_nAt = 0;
    bool m_bTruncated = false;
};
