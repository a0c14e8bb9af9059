#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/flashmedia.h"

// A byte-addressed view of one partition of the panel's NAND flash, reached through the flash
// media driver "FMD1:": the partition table in the master boot record of the first good block,
// logical sectors mapped around bad and reserved blocks, whole blocks rewritten on each write.
// Every text goes to the debug output.
class BootPartition {
public:
    struct PartitionState {
        const std::uint8_t* pPartEntry = nullptr;
        std::uint32_t dwDataPointer = 0;
    };
    // A partition handle; kInvalidPartition in place of the original -1.
    using Handle = PartitionState*;
    static constexpr Handle kInvalidPartition = nullptr;
    static constexpr std::uint32_t kNoSector = 0xFFFFFFFF;
    static constexpr std::uint32_t kOpenExisting = 1;

    bool BP_Init(std::uint8_t* pMemory, std::uint32_t dwSize, const char* lpActiveReg, std::uint32_t dwFlags);
    Handle OpenPartition(std::uint32_t dwStartSector, std::uint32_t dwNumSectors, std::uint8_t dwPartType,
                         bool fActive, std::uint32_t dwCreationFlags);
    bool BP_SetDataPointer(Handle hPartition, std::uint32_t dwAddress);
    bool BP_WriteData(Handle hPartition, const std::uint8_t* pbBuffer, std::uint32_t dwLength);
    std::uint32_t Log2Phys(std::uint32_t dwLSector);
    // Marks every sector of the block reserved and read-only again after an erase.
    bool RemarkReservedBlock(std::uint32_t dwBlock);

    const platform::FlashInfo& FlashInfo() const { return m_flashInfo; }
    bool IsGoodBlock(std::uint32_t dwBlock);
    // The flash calls themselves, false when the device is not open or the call fails.
    bool ReadSectors(std::uint32_t dwSector, std::uint8_t* pData, platform::SectorInfo* pInfo, std::uint32_t dwCount);
    bool WriteSectors(std::uint32_t dwSector, const std::uint8_t* pData, const platform::SectorInfo* pInfo,
                      std::uint32_t dwCount);
    bool EraseBlock(std::uint32_t dwBlock);

private:
    bool Control(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize);
    bool IsValidMBR();
    std::uint32_t NextGoodBlock(std::uint32_t dwBlock);
    bool RewriteBlock(std::uint32_t dwBlock);
    std::uint32_t DataBytesPerBlock() const {
        return std::uint32_t{m_flashInfo.wDataBytesPerSector} * m_flashInfo.wSectorsPerBlock;
    }

    std::shared_ptr<platform::DeviceFile> m_device;
    platform::FlashInfo m_flashInfo{};
    std::uint8_t* m_pbMBRSector = nullptr;
    std::uint8_t* m_pbBlock = nullptr;
    platform::SectorInfo* m_pSectorInfoBuf = nullptr;
    std::uint32_t m_dwMBRSectorNum = kNoSector;
    PartitionState m_partStates[4];
};
