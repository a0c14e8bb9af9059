#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmstring.h"
#include "drivers/korbixdrv/flashchunk.h"

// One region of keypad flash at a fixed base address, holding chunks back to back in the order
// added. Its image in flash: the block checksum, the chunk data (T bytes), the checksum again,
// zeros, and in the region's last two bytes the CRC-16 of all before it, most significant byte
// first; the region is T + 12 rounded up to 512 bytes. The next block starts at the first
// multiple of 4096 above T + 520 after this one's base, so it never overlaps this image.
class CFlashBlock {
public:
    static constexpr std::uint32_t kFirstAddress = 0x8003E000;
    static constexpr int kRegionUnit = 512;

    // A block after the previous one (of this set or of the set before), or the first of all.
    explicit CFlashBlock(const CFlashBlock* previous);
    virtual ~CFlashBlock() = default;

    // A font chunk is added whether or not its file was read.
    void AddFont(const CQMString& name, const CQMString& path);
    // A picture chunk is added only when its file was read; whether it was.
    bool AddPNG(const CQMString& name, const CQMString& path, int maxWidth, int maxHeight);
    bool AddPNG16(const CQMString& name, const CQMString& path, int maxWidth, int maxHeight, std::uint32_t background);
    bool AddJPEG(const CQMString& name, const CQMString& path, int maxWidth, int maxHeight);

    void ComputeChecksum();
    // T: the total data size of the chunks.
    int DataSize() const;
    void CopyData(std::uint8_t* destination) const;
    // The region as it is written into keypad flash.
    std::vector<std::uint8_t> Image() const;
    static int RegionLength(int dataSize);
    // The first chunk of the name without regard to case, or null.
    CFlashChunk* FindChunk(const CQMString& name) const;
    // The chunk whose name, read as a decimal number, is closest to value (the first of a tie),
    // with its distance; null for an empty block.
    CFlashChunk* FindNearest(int value, long long* distance = nullptr) const;
    // The chunk's flash address, 0 when it is not in this block.
    std::uint32_t ChunkAddress(const CFlashChunk* chunk) const;
    void ReleaseData();

    std::uint32_t BaseAddress() const { return m_nBaseAddress; }
    std::uint32_t Checksum() const { return m_nChecksum; }
    int NChunks() const { return static_cast<int>(m_chunks.size()); }
    CFlashChunk* Chunk(int i) const { return m_chunks[static_cast<std::size_t>(i)].get(); }

private:
    bool Keep(std::unique_ptr<CFlashChunk> chunk, bool loaded);

    std::uint32_t m_nBaseAddress;
    std::uint32_t m_nChecksum = 0;
    std::vector<std::unique_ptr<CFlashChunk>> m_chunks;
};
