#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// What the core knows of a packet of a stream: how long it plays.
struct CMP3FrameInfo {
    double dPlayMs = 0.0;
};

// One packet of a stream a player is fed: its bytes, how long they play, and the stream's type
// and parameter that the sender gave.
class CMP3Packet {
public:
    CMP3Packet(const CMP3FrameInfo& info, int size, const std::uint8_t* data);

    int Size() const { return static_cast<int>(m_data.size()); }
    const std::uint8_t* Data() const { return m_data.data(); }
    double PlayMs() const { return m_info.dPlayMs; }
    int StreamType() const { return m_nType; }
    int StreamParam() const { return m_nParam; }
    void SetStream(int type, int param) {
        m_nType = type;
        m_nParam = param;
    }

private:
    CMP3FrameInfo m_info;
    std::vector<std::uint8_t> m_data;
    int m_nType = 0;
    int m_nParam = 0;
};

// The packet queue of a streaming player, filled by the feeding thread and drained by the player's
// own; guarded by its own lock. The first packet stays valid until GetNextPacket or ClearAll.
class CMP3Buffer {
public:
    // Takes the packet (null: nothing).
    void AddNewPacket(CMP3Packet* packet);
    // The oldest packet, or null.
    CMP3Packet* GetFirstPacket();
    // Frees the oldest packet; the one after it, or null.
    CMP3Packet* GetNextPacket();
    bool IsEmpty() const;
    int Count() const;
    void ClearAll();
    // Milliseconds of audio queued: the packets' play times summed.
    double TimeInBuffer() const;
    int BytesInBuffer() const;

private:
    mutable std::mutex m_lock;
    std::deque<std::unique_ptr<CMP3Packet>> m_packets;
};
