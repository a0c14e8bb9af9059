/*
 * IoControl is the one way in for requests: it takes the mutex, checks the buffer sizes and passes
 * on to Transfer, Erase, Status or SetStatus. None of these keeps state about the media; each
 * reads the geometry from the image's header and opens the file anew, so the image must exist,
 * from CreateImage, before the first call. Planned faults in m_faults are asked for by Transfer
 * and Erase alone, so the status calls never meet one. Every failure comes back as plain false.
 */
#include "platform/flashmedia.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kInfoSize = sizeof(SectorInfo);

// With 512 data bytes, sector 3 starts at 16 + 3 * (512 + 8) = 1576. The 64-bit sector number
// keeps the product from overflowing on images beyond 4 GB.
std::uint64_t SectorOffset(const FlashInfo& info, std::uint64_t sector) {
    return sizeof(FlashInfo) + sector * (info.wDataBytesPerSector + kInfoSize);
}

}  // namespace

bool SimulatedFlashMedia::CreateImage(const std::filesystem::path& file, std::uint32_t blocks,
                                      std::uint16_t sectorsPerBlock, std::uint16_t dataBytesPerSector) {
    const FlashInfo info{1, blocks, std::uint32_t{sectorsPerBlock} * dataBytesPerSector, sectorsPerBlock,
                         dataBytesPerSector};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    // 0xFF in every byte is also what Status reads as a good block without marks, so a new image
    // needs no further set-up. The whole image is built in memory first.
    const std::vector<char> erased(std::size_t{blocks} * sectorsPerBlock * (dataBytesPerSector + kInfoSize),
                                   static_cast<char>(0xFF));
    out.write(erased.data(), static_cast<std::streamsize>(erased.size()));
    return static_cast<bool>(out);
}

// The operation's value is the index into m_faults, so a new Operation needs a larger array. A
// fault set here stays for the life of the object and can be combined with one from FailAfter.
void SimulatedFlashMedia::FailAtBlock(Operation operation, std::uint32_t block) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults[static_cast<int>(operation)].block = block;
}

void SimulatedFlashMedia::FailAfter(Operation operation, unsigned successes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults[static_cast<int>(operation)].successesLeft = successes;
}

// Must be called with m_mutex held, as it changes the count. The block fault comes first and uses
// up nothing. With successesLeft at 2, two questions pass (2 to 1, 1 to 0), and the third and all
// later ones fail.
bool SimulatedFlashMedia::Faulted(Operation operation, std::uint32_t block) {
    Fault& fault = m_faults[static_cast<int>(operation)];
    if (fault.block && *fault.block == block) return true;
    if (!fault.successesLeft) return false;
    if (*fault.successesLeft == 0) return true;
    --*fault.successesLeft;
    return false;
}

std::optional<FlashInfo> SimulatedFlashMedia::Geometry() {
    std::ifstream in(m_file, std::ios::binary);
    FlashInfo info{};
    if (!in.read(reinterpret_cast<char*>(&info), sizeof info)) return std::nullopt;
    // Zero sectors per block is refused here because Transfer divides by it.
    if (info.wSectorsPerBlock == 0 || info.wDataBytesPerSector == 0) return std::nullopt;
    return info;
}

bool SimulatedFlashMedia::IoControl(std::uint32_t code, const void* in, std::size_t inSize, void* out,
                                    std::size_t outSize, std::size_t* returned) {
    // The private helpers rely on this lock and must not take it themselves, since the mutex is
    // not recursive.
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared up front so that each failing path reports 0 bytes.
    if (returned) *returned = 0;
    std::uint32_t block = 0;
    // These three requests all begin with the block number; for the set-status request it is the
    // first field of the structure, whose full size is checked later.
    if (code == kFmdEraseBlockCode || code == kFmdGetBlockStatusCode || code == kFmdSetBlockStatusCode) {
        if (!in || inSize < sizeof block) return false;
        std::memcpy(&block, in, sizeof block);
    }
    switch (code) {
    case kFmdGetInfoCode: {
        const auto info = Geometry();
        if (!info || !out || outSize < sizeof *info) return false;
        std::memcpy(out, &*info, sizeof *info);
        if (returned) *returned = sizeof *info;
        return true;
    }
    case kFmdReadSectorsCode:
    case kFmdWriteSectorsCode: {
        if (!in || inSize < sizeof(SectorTransfer)) return false;
        SectorTransfer request;
        // Copied out, because the caller's buffer need not be aligned for the structure.
        std::memcpy(&request, in, sizeof request);
        return Transfer(request, code == kFmdWriteSectorsCode);
    }
    case kFmdEraseBlockCode:
        return Erase(block);
    case kFmdGetBlockStatusCode: {
        std::uint32_t status = 0;
        if (!out || outSize < sizeof status || !Status(block, status)) return false;
        std::memcpy(out, &status, sizeof status);
        if (returned) *returned = sizeof status;
        return true;
    }
    case kFmdSetBlockStatusCode: {
        if (inSize < sizeof(BlockStatusRequest)) return false;
        BlockStatusRequest request;
        std::memcpy(&request, in, sizeof request);
        return SetStatus(request.dwBlock, request.dwStatus);
    }
    default:
        return false;
    }
}

bool SimulatedFlashMedia::Transfer(const SectorTransfer& request, bool write) {
    const auto info = Geometry();
    if (!info) return false;
    // Added in 64 bits: a start of 0xFFFFFFFF with 2 sectors would wrap to 1 in 32 bits and pass
    // the range check.
    const std::uint64_t end = std::uint64_t{request.dwStartSector} + request.dwNumSectors;
    if (end > std::uint64_t{info->dwNumBlocks} * info->wSectorsPerBlock) return false;
    // All sectors are asked about before the file is opened, so a planned fault leaves the image
    // untouched instead of half written. Each sector counts as one success: after FailAfter(write,
    // 2), a single request for three sectors fails.
    for (std::uint64_t sector = request.dwStartSector; sector < end; ++sector) {
        if (Faulted(write ? Operation::write : Operation::read,
                    static_cast<std::uint32_t>(sector / info->wSectorsPerBlock)))
            return false;
    }
    std::fstream file(m_file, std::ios::binary | std::ios::in | std::ios::out);
    for (std::uint32_t i = 0; i < request.dwNumSectors; ++i) {
        const std::uint64_t offset = SectorOffset(*info, request.dwStartSector + std::uint64_t{i});
        // A file stream has one position for reading and writing, and needs a seek when it changes
        // between them.
        file.seekg(static_cast<std::streamoff>(offset));
        file.seekp(static_cast<std::streamoff>(offset));
        if (request.pData) {
            char* data = reinterpret_cast<char*>(request.pData) + std::size_t{i} * info->wDataBytesPerSector;
            if (write) file.write(data, info->wDataBytesPerSector);
            else file.read(data, info->wDataBytesPerSector);
        }
        // Worked out from the sector's start and not from the current position, so the sector
        // information is found even when pData is null and the data was skipped.
        const auto infoOffset = static_cast<std::streamoff>(offset + info->wDataBytesPerSector);
        file.seekg(infoOffset);
        file.seekp(infoOffset);
        if (request.pSectorInfo) {
            char* sectorInfo = reinterpret_cast<char*>(request.pSectorInfo + i);
            if (write) file.write(sectorInfo, kInfoSize);
            else file.read(sectorInfo, kInfoSize);
        }
    }
    // A failed open, seek, read or write leaves the stream failed and turns the later ones into
    // no-ops, so one test at the end covers the loop. After a failed read the caller's buffers may
    // be partly filled.
    return static_cast<bool>(file);
}

bool SimulatedFlashMedia::Erase(std::uint32_t block) {
    const auto info = Geometry();
    // The fault is asked for last, so a block out of range uses up no success; a bad block, found
    // out below, does.
    if (!info || block >= info->dwNumBlocks || Faulted(Operation::erase, block)) return false;
    std::uint32_t status = 0;
    // A bad block must not be erased: its mark lies in the bytes about to become 0xFF, and the
    // block would look good again. Reserved and read-only marks do go with the erase.
    if (!Status(block, status) || (status & kBlockStatusBad)) return false;
    std::fstream file(m_file, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(SectorOffset(*info, std::uint64_t{block} * info->wSectorsPerBlock)));
    const std::vector<char> erased(std::size_t{info->wSectorsPerBlock} * (info->wDataBytesPerSector + kInfoSize),
                                   static_cast<char>(0xFF));
    file.write(erased.data(), static_cast<std::streamsize>(erased.size()));
    return static_cast<bool>(file);
}

// As on the panel's driver, the status lives in the block's first sector information.
bool SimulatedFlashMedia::Status(std::uint32_t block, std::uint32_t& status) {
    const auto info = Geometry();
    if (!info || block >= info->dwNumBlocks) return false;
    std::ifstream file(m_file, std::ios::binary);
    SectorInfo sectorInfo{};
    file.seekg(static_cast<std::streamoff>(
        SectorOffset(*info, std::uint64_t{block} * info->wSectorsPerBlock) + info->wDataBytesPerSector));
    if (!file.read(reinterpret_cast<char*>(&sectorInfo), sizeof sectorInfo)) return false;
    status = 0;
    // Anything but 0xFF means bad, while the other two marks are single cleared bits: an OEM byte
    // of 0xFD has only bit 0x2 cleared and gives read-only alone.
    if (sectorInfo.bBadBlock != 0xFF) status |= kBlockStatusBad;
    if (!(sectorInfo.bOEMReserved & kOemReserved)) status |= kBlockStatusReserved;
    if (!(sectorInfo.bOEMReserved & kOemReadOnly)) status |= kBlockStatusReadOnly;
    return true;
}

// Marks are only added, as bits are only cleared: a status of 0 changes nothing, and leaving out a
// flag does not remove its mark. The old sector information is read first so that its other fields
// survive the write.
bool SimulatedFlashMedia::SetStatus(std::uint32_t block, std::uint32_t status) {
    const auto info = Geometry();
    if (!info || block >= info->dwNumBlocks) return false;
    std::fstream file(m_file, std::ios::binary | std::ios::in | std::ios::out);
    const auto offset = static_cast<std::streamoff>(
        SectorOffset(*info, std::uint64_t{block} * info->wSectorsPerBlock) + info->wDataBytesPerSector);
    SectorInfo sectorInfo{};
    file.seekg(offset);
    if (!file.read(reinterpret_cast<char*>(&sectorInfo), sizeof sectorInfo)) return false;
    if (status & kBlockStatusBad) sectorInfo.bBadBlock = 0;
    if (status & kBlockStatusReserved) sectorInfo.bOEMReserved &= static_cast<std::uint8_t>(~kOemReserved);
    if (status & kBlockStatusReadOnly) sectorInfo.bOEMReserved &= static_cast<std::uint8_t>(~kOemReadOnly);
    // The read moved the position past the structure; this goes back to it, and is also the seek a
    // stream needs between reading and writing.
    file.seekp(offset);
    file.write(reinterpret_cast<const char*>(&sectorInfo), sizeof sectorInfo);
    return static_cast<bool>(file);
}

}  // namespace platform
