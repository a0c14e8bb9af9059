#pragma once
#include <cstdint>

#include "varkel/runtime/qmtimer.h"

class CPK7Remote;

// A remote's receive side: its datagrams gathered in a buffer, cut into frames, checked, and each
// frame handled against the remote's streams (acknowledgements, repeats, streams the remote
// opens, messages). Stray bytes, bad lengths and bad checksums are traced and skipped: the remote
// sends again when no acknowledgement comes.
class CPK7Receiver {
public:
    static constexpr int kBufferSize = 1500;

    explicit CPK7Receiver(CPK7Remote& remote) : m_remote(remote) {}
    CPK7Receiver(const CPK7Receiver&) = delete;
    CPK7Receiver& operator=(const CPK7Receiver&) = delete;

    void Receive(const std::uint8_t* bytes, int n);
    // Bytes waiting for the rest of their frame.
    int Held() const { return m_nHeld; }
    // Since the last datagram.
    const CQMTimer& ReceiveTimer() const { return m_received; }

private:
    // One parse step; false when the buffer holds no more that can be taken now.
    bool ParseStep();
    void DropUntilStart();
    void InsertStart();
    // Unescapes what follows the start byte into the frame buffer: how many bytes came out. The
    // first i + 1 of them come from the first m_rawEnds[i] raw bytes after the start byte.
    int Unescape();
    void HandleFrame(std::uint8_t streamId, std::uint8_t sequence, const std::uint8_t* payload, int n);
    void Drop(int n);

    CPK7Remote& m_remote;
    std::uint8_t m_raw[kBufferSize] = {};
    std::uint8_t m_frame[kBufferSize] = {};
    int m_rawEnds[kBufferSize] = {};
    int m_nHeld = 0;
    CQMTimer m_received;
};
