/*
 * Keeps a chain of flash blocks, each built from the one before it, and adds new content to the
 * last. Reset leaves one block in place, so the last block can be dereferenced without a check.
 * Lookups ask the blocks in order, from first to last, and combine or pass on their answers.
 */
#include "drivers/korbixdrv/rv5resourcefile.h"

CRV5ResourceFile::CRV5ResourceFile(const CFlashBlock* after) { Reset(after); }

void CRV5ResourceFile::Reset(const CFlashBlock* after) {
    // Clearing destroys this set's own blocks before the new one is built, so the block passed in
    // has to belong to another set.
    m_blocks.clear();
    m_blocks.push_back(std::make_unique<CFlashBlock>(after));
}

CFlashBlock& CRV5ResourceFile::BlockWithRoom() {
    // The size is tested before adding: at 49999 bytes the block still takes another chunk, at
    // 50000 a new one is opened.
    if (LastBlock()->DataSize() >= kBlockLimit) m_blocks.push_back(std::make_unique<CFlashBlock>(LastBlock()));
    return *LastBlock();
}

void CRV5ResourceFile::AddFont(const CQMString& name, const CQMString& path) { BlockWithRoom().AddFont(name, path); }

bool CRV5ResourceFile::AddPNG(const CQMString& name, const CQMString& path, int maxWidth, int maxHeight) {
    return BlockWithRoom().AddPNG(name, path, maxWidth, maxHeight);
}

bool CRV5ResourceFile::AddPNG16(const CQMString& name, const CQMString& path, int maxWidth, int maxHeight, std::uint32_t background) {
    return BlockWithRoom().AddPNG16(name, path, maxWidth, maxHeight, background);
}

bool CRV5ResourceFile::AddJPEG(const CQMString& name, const CQMString& path, int maxWidth, int maxHeight) {
    return BlockWithRoom().AddJPEG(name, path, maxWidth, maxHeight);
}

void CRV5ResourceFile::SetValid(int flag) {
    // Checksums are computed before the flag is stored, so a change from 0 to valid shows up after
    // they are done.
    if (flag)
        for (const auto& block : m_blocks) block->ComputeChecksum();
    m_bValid = flag;
}

void CRV5ResourceFile::ReleaseData() {
    for (const auto& block : m_blocks) block->ReleaseData();
    m_bValid = 0;
}

CFlashBlock* CRV5ResourceFile::BlockAt(int index) const {
    return index >= 0 && index < NBlocks() ? m_blocks[static_cast<std::size_t>(index)].get() : nullptr;
}

int CRV5ResourceFile::NChunks() const {
    int n = 0;
    for (const auto& block : m_blocks) n += block->NChunks();
    return n;
}

CFlashChunk* CRV5ResourceFile::FindChunk(const CQMString& name) const {
    for (const auto& block : m_blocks)
        if (CFlashChunk* chunk = block->FindChunk(name)) return chunk;
    return nullptr;
}

CFlashChunk* CRV5ResourceFile::FindNearest(int value) const {
    CFlashChunk* nearest = nullptr;
    long long best = 0;
    for (const auto& block : m_blocks) {
        long long distance = 0;
        CFlashChunk* chunk = block->FindNearest(value, &distance);
        // The test for no result yet is needed because best starts at 0, which no distance could
        // beat. With distances 2 and 2 from two blocks, the strict comparison keeps the first.
        if (chunk && (!nearest || distance < best)) {
            nearest = chunk;
            best = distance;
        }
    }
    return nearest;
}

std::uint32_t CRV5ResourceFile::ChunkAddress(const CFlashChunk* chunk) const {
    // A block's address of 0 is taken as "not here", so the search goes on.
    for (const auto& block : m_blocks)
        if (const std::uint32_t address = block->ChunkAddress(chunk)) return address;
    return 0;
}
