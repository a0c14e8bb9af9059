#pragma once
#include <cstdint>

class CInsteonProc;

// The PowerLinc's link database as we write it: 2048 bytes mirroring its memory 0xF800..0xFFFF,
// 8-byte records. Each address has a home record in the upper 1 KB; addresses that share a home
// are chained into overflow records taken from 0xFBF8 down.
class CInsteonPLCImage {
public:
    static constexpr int kBase = 0xF800;
    static constexpr int kSize = 2048;
    static constexpr int kHomeBase = 0xFC00;
    static constexpr int kRecordSize = 8;

    static int HomeRecord(int address) { return (((address & 0xFF) >> 1) * kRecordSize) ^ 0xFFF8; }

    // Records the address's link to the group; nothing when no record is free.
    void Insert(int address, int group, int level);
    const std::uint8_t* Record(int at) const { return m_bytes + (at - kBase); }
    bool IsFree(int at) const;
    // Appends the writes of the image to proc: the home records in 16 writes of 64 bytes (with
    // their progress as status codes), then the overflow records in use, at most 16 bytes a write.
    void QueueWrites(CInsteonProc& proc) const;

private:
    std::uint8_t* At(int at) { return m_bytes + (at - kBase); }

    std::uint8_t m_bytes[kSize] = {};
};
