#include "drivers/korbixdrv/flashblock.h"

#include <cstdlib>
#include <cstring>

#include "drivers/korbixdrv/flashcrc.h"

namespace {

constexpr std::uint32_t kAddressUnit = 4096;
// The two checksum copies and the CRC, and the room the next block keeps beyond the data.
constexpr int kImageOverhead = 12;
constexpr std::uint32_t kNextBlockMargin = 520;

void PutLong(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

int NameNumber(const CFlashChunk& chunk) {
    CQMString name = chunk.Name();
    name.ConvertTochar();
    return std::atoi(static_cast<const char*>(name));
}

}  // namespace

CFlashBlock::CFlashBlock(const CFlashBlock* previous)
    : m_nBaseAddress(previous ? previous->m_nBaseAddress +
                                    ((static_cast<std::uint32_t>(previous->DataSize()) + kNextBlockMargin) & ~(kAddressUnit - 1)) +
                                    kAddressUnit
                              : kFirstAddress) {}

bool CFlashBlock::Keep(std::unique_ptr<CFlashChunk> chunk, bool loaded) {
    if (loaded) m_chunks.push_back(std::move(chunk));
    return loaded;
}

void CFlashBlock::AddFont(const CQMString& name, const CQMString& path) {
    auto chunk = std::make_unique<CFlashChunk>(name);
    chunk->LoadFont(path);
    Keep(std::move(chunk), true);
}

bool CFlashBlock::AddPNG(const CQMString& name, const CQMString& path, int maxWidth, int maxHeight) {
    auto chunk = std::make_unique<CFlashChunk>(name);
    const bool loaded = chunk->LoadPNG(path, maxWidth, maxHeight, false, 0);
    return Keep(std::move(chunk), loaded);
}

bool CFlashBlock::AddPNG16(const CQMString& name, const CQMString& path, int maxWidth, int maxHeight, std::uint32_t background) {
    auto chunk = std::make_unique<CFlashChunk>(name);
    const bool loaded = chunk->LoadPNG(path, maxWidth, maxHeight, true, background);
    return Keep(std::move(chunk), loaded);
}

bool CFlashBlock::AddJPEG(const CQMString& name, const CQMString& path, int maxWidth, int maxHeight) {
    auto chunk = std::make_unique<CFlashChunk>(name);
    const bool loaded = chunk->LoadJPEG(path, maxWidth, maxHeight);
    return Keep(std::move(chunk), loaded);
}

void CFlashBlock::ComputeChecksum() {
    m_nChecksum = 0;
    for (const auto& chunk : m_chunks) {
        chunk->ComputeChecksum();
        m_nChecksum += chunk->Checksum();
    }
}

int CFlashBlock::DataSize() const {
    int total = 0;
    for (const auto& chunk : m_chunks) total += chunk->DataSize();
    return total;
}

void CFlashBlock::CopyData(std::uint8_t* destination) const {
    for (const auto& chunk : m_chunks) {
        // Released data leave their room zero.
        if (chunk->HasData()) std::memcpy(destination, chunk->Data().data(), chunk->Data().size());
        destination += chunk->DataSize();
    }
}

int CFlashBlock::RegionLength(int dataSize) { return (dataSize + kImageOverhead + kRegionUnit - 1) / kRegionUnit * kRegionUnit; }

std::vector<std::uint8_t> CFlashBlock::Image() const {
    const int dataSize = DataSize();
    std::vector<std::uint8_t> image(static_cast<std::size_t>(RegionLength(dataSize)), 0);
    PutLong(image.data(), m_nChecksum);
    CopyData(image.data() + 4);
    PutLong(image.data() + 4 + dataSize, m_nChecksum);
    const std::uint16_t crc = FlashCRC16(image.data(), image.size() - 2);
    image[image.size() - 2] = static_cast<std::uint8_t>(crc >> 8);
    image[image.size() - 1] = static_cast<std::uint8_t>(crc);
    return image;
}

CFlashChunk* CFlashBlock::FindChunk(const CQMString& name) const {
    for (const auto& chunk : m_chunks)
        if (chunk->Name().CompareNoCase(name) == 0) return chunk.get();
    return nullptr;
}

CFlashChunk* CFlashBlock::FindNearest(int value, long long* distance) const {
    CFlashChunk* nearest = nullptr;
    long long best = 0;
    for (const auto& chunk : m_chunks) {
        const long long d = std::llabs(static_cast<long long>(NameNumber(*chunk)) - value);
        if (!nearest || d < best) {
            nearest = chunk.get();
            best = d;
        }
    }
    if (distance) *distance = best;
    return nearest;
}

std::uint32_t CFlashBlock::ChunkAddress(const CFlashChunk* chunk) const {
    std::uint32_t address = m_nBaseAddress + 4;
    for (const auto& held : m_chunks) {
        if (held.get() == chunk) return address;
        address += static_cast<std::uint32_t>(held->DataSize());
    }
    return 0;
}

void CFlashBlock::ReleaseData() {
    for (const auto& chunk : m_chunks) chunk->ReleaseData();
}
