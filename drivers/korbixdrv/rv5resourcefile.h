#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmstring.h"
#include "drivers/korbixdrv/flashblock.h"

// One numbered resource set of a keypad's flash (weather pictures, fonts, icon sets), cut into
// blocks: a block is closed once it holds 50000 bytes, so one may exceed that by its last chunk.
// The set is laid out directly after the block it was made from (the previous set's last), so
// its addresses follow from the sets before it. Users (a flash check writing it) keep it from
// being deleted; its owner then only marks it invalid.
class CRV5ResourceFile {
public:
    static constexpr int kBlockLimit = 50000;

    explicit CRV5ResourceFile(const CFlashBlock* after);
    virtual ~CRV5ResourceFile() = default;

    // Starts again, empty, after that block.
    void Reset(const CFlashBlock* after);
    void AddFont(const CQMString& name, const CQMString& path);
    bool AddPNG(const CQMString& name, const CQMString& path, int maxWidth, int maxHeight);
    bool AddPNG16(const CQMString& name, const CQMString& path, int maxWidth, int maxHeight, std::uint32_t background);
    bool AddJPEG(const CQMString& name, const CQMString& path, int maxWidth, int maxHeight);

    // A set made valid has its checksums computed.
    void SetValid(int flag);
    int IsValid() const { return m_bValid.load(); }
    // The chunk data go (the sizes stay) and the set is no longer valid.
    void ReleaseData();
    void AddUser() { ++m_nUsers; }
    void RemoveUser() { --m_nUsers; }
    int Users() const { return m_nUsers.load(); }

    int NBlocks() const { return static_cast<int>(m_blocks.size()); }
    CFlashBlock* BlockAt(int index) const;
    CFlashBlock* LastBlock() const { return m_blocks.back().get(); }
    int NChunks() const;
    CFlashChunk* FindChunk(const CQMString& name) const;
    // The chunk nearest to value by its number (fonts by point size); the earlier of a tie.
    CFlashChunk* FindNearest(int value) const;
    std::uint32_t ChunkAddress(const CFlashChunk* chunk) const;

private:
    CFlashBlock& BlockWithRoom();

    std::vector<std::unique_ptr<CFlashBlock>> m_blocks;
    std::atomic<int> m_bValid{1};
    std::atomic<int> m_nUsers{0};
};
