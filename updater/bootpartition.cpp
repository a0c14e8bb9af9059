#include "updater/bootpartition.h"

#include <algorithm>
#include <cstring>

#include "updater/debugtrace.h"

using platform::SectorInfo;

namespace {

constexpr std::size_t kPartitionTable = 446;
constexpr std::size_t kPartitionEntrySize = 16;

std::uint32_t Word(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

std::uint32_t FirstSector(const BootPartition::PartitionState& state) { return Word(state.pPartEntry + 8); }
std::uint32_t SectorCount(const BootPartition::PartitionState& state) { return Word(state.pPartEntry + 12); }

}  // namespace

bool BootPartition::Control(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize) {
    std::size_t returned = 0;
    return m_device && m_device->IoControl(code, in, inSize, out, outSize, &returned);
}

bool BootPartition::ReadSectors(std::uint32_t dwSector, std::uint8_t* pData, SectorInfo* pInfo, std::uint32_t dwCount) {
    const platform::SectorTransfer request{dwSector, pData, pInfo, dwCount};
    return Control(platform::kFmdReadSectorsCode, &request, sizeof request, nullptr, 0);
}

bool BootPartition::WriteSectors(std::uint32_t dwSector, const std::uint8_t* pData, const SectorInfo* pInfo,
                                 std::uint32_t dwCount) {
    // The driver only reads through these pointers on a write.
    const platform::SectorTransfer request{dwSector, const_cast<std::uint8_t*>(pData), const_cast<SectorInfo*>(pInfo),
                                           dwCount};
    return Control(platform::kFmdWriteSectorsCode, &request, sizeof request, nullptr, 0);
}

bool BootPartition::EraseBlock(std::uint32_t dwBlock) {
    return Control(platform::kFmdEraseBlockCode, &dwBlock, sizeof dwBlock, nullptr, 0);
}

bool BootPartition::IsGoodBlock(std::uint32_t dwBlock) {
    std::uint32_t status = 0;
    if (!Control(platform::kFmdGetBlockStatusCode, &dwBlock, sizeof dwBlock, &status, sizeof status))
        status = platform::kBlockStatusUnknown;
    return !(status & (platform::kBlockStatusBad | platform::kBlockStatusReserved));
}

bool BootPartition::BP_Init(std::uint8_t* pMemory, std::uint32_t dwSize, const char*, std::uint32_t) {
    if (!pMemory) {
        DebugTrace("BP_Init Fails No memory fails!!!\r\n");
        return false;
    }
    m_device = platform::OpenDeviceFile("FMD1:");
    if (!Control(platform::kFmdGetInfoCode, nullptr, 0, &m_flashInfo, sizeof m_flashInfo)) {
        DebugTrace("BP_Init Fails FMD_GetInfo fails!!!\r\n");
        return false;
    }
    const std::uint64_t required = std::uint64_t{m_flashInfo.wDataBytesPerSector} + DataBytesPerBlock() +
                                   std::uint64_t{sizeof(SectorInfo)} * m_flashInfo.wSectorsPerBlock;
    if (required > 0xFFFFFFFF) return false;
    if (dwSize < required) {
        DebugTrace("BP_Init Fails buffer size = %x < required = %x!!!\r\n", dwSize, static_cast<std::uint32_t>(required));
        return false;
    }
    m_pbMBRSector = pMemory;
    m_pbBlock = pMemory + m_flashInfo.wDataBytesPerSector;
    m_pSectorInfoBuf = reinterpret_cast<SectorInfo*>(m_pbBlock + DataBytesPerBlock());
    m_dwMBRSectorNum = kNoSector;
    std::fill(std::begin(m_partStates), std::end(m_partStates), PartitionState{});
    return true;
}

bool BootPartition::IsValidMBR() {
    const std::uint32_t spb = m_flashInfo.wSectorsPerBlock;
    std::uint32_t firstGood = kNoSector;
    for (std::uint32_t block = 0; block < m_flashInfo.dwNumBlocks; ++block) {
        if (!IsGoodBlock(block)) continue;
        if (firstGood == kNoSector) firstGood = block * spb;
        m_dwMBRSectorNum = block * spb;
        if (!ReadSectors(m_dwMBRSectorNum, m_pbMBRSector, nullptr, 1)) return false;
        const std::uint8_t* mbr = m_pbMBRSector;
        if (m_flashInfo.wDataBytesPerSector >= 512 && mbr[0] == 0xE9 && mbr[1] == 0xFD && mbr[2] == 0xFF &&
            mbr[510] == 0x55 && mbr[511] == 0xAA) {
            DebugTrace("IsValidMBR: MBR sector = 0x%x (valid MBR)\r\n", m_dwMBRSectorNum);
            return true;
        }
    }
    m_dwMBRSectorNum = firstGood;
    DebugTrace("IsValidMBR: MBR sector = 0x%x (invalid MBR)\r\n", m_dwMBRSectorNum);
    return false;
}

BootPartition::Handle BootPartition::OpenPartition(std::uint32_t, std::uint32_t, std::uint8_t dwPartType, bool fActive,
                                                   std::uint32_t dwCreationFlags) {
    if (!m_pbMBRSector) return kInvalidPartition;
    if (!IsValidMBR()) {
        if (dwCreationFlags == kOpenExisting)
            DebugTrace("OpenPartition: Invalid MBR.  Cannot open existing partition 0x%x.\r\n", dwPartType);
        // Only existing partitions are opened; none is ever created.
        return kInvalidPartition;
    }
    int found = -1;
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t* entry = m_pbMBRSector + kPartitionTable + kPartitionEntrySize * static_cast<std::size_t>(i);
        if (entry[4] == 0 || entry[4] == 0xFF) break;
        if (entry[4] == dwPartType && (entry[0] & 1) == (fActive ? 1 : 0)) {
            found = i;
            break;
        }
    }
    DebugTrace("OpenPartition: Partition Exists=0x%x for part 0x%x.\r\n", found >= 0 ? 1 : 0, dwPartType);
    if (found < 0) return kInvalidPartition;
    PartitionState& state = m_partStates[found];
    if (!state.pPartEntry) {
        state.pPartEntry = m_pbMBRSector + kPartitionTable + kPartitionEntrySize * static_cast<std::size_t>(found);
        state.dwDataPointer = 0;
    }
    return &state;
}

bool BootPartition::BP_SetDataPointer(Handle hPartition, std::uint32_t dwAddress) {
    if (hPartition == kInvalidPartition) return false;
    DebugTrace("BP_SetDataPointer at 0x%x\r\n", dwAddress);
    if (dwAddress >= std::uint64_t{m_flashInfo.wDataBytesPerSector} * SectorCount(*hPartition)) return false;
    hPartition->dwDataPointer = dwAddress;
    return true;
}

std::uint32_t BootPartition::NextGoodBlock(std::uint32_t dwBlock) {
    while (dwBlock < m_flashInfo.dwNumBlocks && !IsGoodBlock(dwBlock)) ++dwBlock;
    return dwBlock;
}

std::uint32_t BootPartition::Log2Phys(std::uint32_t dwLSector) {
    if (m_dwMBRSectorNum == kNoSector) {
        DebugTrace("Log2Phys: MBR sector number is invalid.\r\n");
        return kNoSector;
    }
    const std::uint32_t spb = m_flashInfo.wSectorsPerBlock;
    const std::uint32_t logicalBlock = dwLSector / spb;
    if (logicalBlock >= m_flashInfo.dwNumBlocks) return kNoSector;
    std::uint32_t block = m_dwMBRSectorNum / spb;
    for (std::uint32_t i = 0; i < logicalBlock && block < m_flashInfo.dwNumBlocks; ++i) block = NextGoodBlock(block + 1);
    if (block >= m_flashInfo.dwNumBlocks) return kNoSector;
    const std::uint32_t physical = block * spb + dwLSector % spb;
    DebugTrace("Log2Phys: Logical 0x%x -> Physical 0x%x\r\n", dwLSector, physical);
    return physical;
}

// Reads the whole block with its sector information into the block buffer; the caller has
// changed it, so it is erased and written back.
bool BootPartition::RewriteBlock(std::uint32_t dwBlock) {
    if (!EraseBlock(dwBlock)) {
        DebugTrace("WriteData: failed to erase block (0x%x).\r\n", dwBlock);
        return false;
    }
    if (!WriteSectors(dwBlock * m_flashInfo.wSectorsPerBlock, m_pbBlock, m_pSectorInfoBuf, m_flashInfo.wSectorsPerBlock)) {
        DebugTrace("WriteData: failed to write block (0x%x).\r\n", dwBlock);
        return false;
    }
    return true;
}

bool BootPartition::BP_WriteData(Handle hPartition, const std::uint8_t* pbBuffer, std::uint32_t dwLength) {
    if (hPartition == kInvalidPartition) return false;
    const std::uint32_t p = hPartition->dwDataPointer;
    DebugTrace("WriteData: Start = 0x%x, Length = 0x%x.\r\n", p, dwLength);
    if (!pbBuffer || !m_pbBlock || dwLength == 0) {
        DebugTrace("BP_WriteData Fails.  pbBuffer = 0x%x, g_pbBlock = 0x%x, dwLength = 0x%x\r\n",
                   static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(pbBuffer)),
                   static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(m_pbBlock)), dwLength);
        return false;
    }
    const std::uint32_t dbps = m_flashInfo.wDataBytesPerSector;
    const std::uint32_t spb = m_flashInfo.wSectorsPerBlock;
    const std::uint32_t dbpb = DataBytesPerBlock();
    const std::uint64_t S = FirstSector(*hPartition);
    if ((std::uint64_t{p} + dwLength - 1) / dbps >= SectorCount(*hPartition)) {
        DebugTrace("WriteData: trying to write past end of partition.\r\n");
        return false;
    }
    const std::uint64_t firstLogical = p / dbps + S;
    const std::uint32_t physical = firstLogical > 0xFFFFFFFF ? kNoSector : Log2Phys(static_cast<std::uint32_t>(firstLogical));
    if (physical == kNoSector) {
        DebugTrace("WriteData: corrupt partition.  Reformat flash.\r\n");
        return false;
    }
    std::uint32_t block = physical / spb;
    const std::uint32_t offset = static_cast<std::uint32_t>((p + dbps * S) % dbpb);
    const std::uint8_t* data = pbBuffer;
    std::uint32_t n = dwLength;
    const auto readBlock = [&](std::uint8_t* into) {
        if (ReadSectors(block * spb, into, m_pSectorInfoBuf, spb)) return true;
        DebugTrace("WriteData: failed to read block (0x%x).\r\n", block);
        return false;
    };
    if (offset != 0) {
        if (!readBlock(m_pbBlock)) return false;
        const std::uint32_t count = std::min(n, dbpb - offset);
        std::memcpy(m_pbBlock + offset, data, count);
        if (!RewriteBlock(block)) return false;
        data += count;
        n -= count;
        ++block;
    }
    for (std::uint32_t whole = n / dbpb; whole > 0; --whole) {
        block = NextGoodBlock(block);
        if (block >= m_flashInfo.dwNumBlocks) {
            DebugTrace("WriteData: corrupt partition.  Reformat flash.\r\n");
            return false;
        }
        if (!readBlock(nullptr)) return false;
        if (!EraseBlock(block)) {
            DebugTrace("WriteData: failed to erase block (0x%x).\r\n", block);
            return false;
        }
        if (!WriteSectors(block * spb, data, m_pSectorInfoBuf, spb)) {
            DebugTrace("WriteData: failed to write block (0x%x).\r\n", block);
            return false;
        }
        data += dbpb;
        ++block;
    }
    if (const std::uint32_t rest = n % dbpb; rest != 0) {
        block = NextGoodBlock(block);
        if (block >= m_flashInfo.dwNumBlocks) {
            DebugTrace("WriteData: corrupt partition.  Reformat flash.\r\n");
            return false;
        }
        if (!readBlock(m_pbBlock)) return false;
        std::memcpy(m_pbBlock, data, rest);
        if (!RewriteBlock(block)) return false;
    }
    hPartition->dwDataPointer = p + dwLength;
    return true;
}

bool BootPartition::RemarkReservedBlock(std::uint32_t dwBlock) {
    const std::uint32_t spb = m_flashInfo.wSectorsPerBlock;
    if (!ReadSectors(dwBlock * spb, nullptr, m_pSectorInfoBuf, spb)) return false;
    for (std::uint32_t i = 0; i < spb; ++i)
        m_pSectorInfoBuf[i].bOEMReserved &= static_cast<std::uint8_t>(~(platform::kOemReserved | platform::kOemReadOnly));
    EraseBlock(dwBlock);  // as on the panel, its result is not looked at: the write below tells
    return WriteSectors(dwBlock * spb, nullptr, m_pSectorInfoBuf, spb);
}
