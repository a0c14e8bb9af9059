#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/flashmedia.h"

// A NAND image made by a test and registered as "FMD1:" while it lives: erased at first, then
// given bad and reserved blocks and a master boot record.
class NandMaker {
public:
    struct Partition {
        std::uint8_t flags;  // bit 0 = active
        std::uint8_t type;
        std::uint32_t firstSector;
        std::uint32_t sectorCount;
    };

    NandMaker(const std::filesystem::path& file, std::uint32_t blocks, std::uint16_t sectorsPerBlock,
              std::uint16_t dataBytesPerSector);
    ~NandMaker();
    NandMaker(const NandMaker&) = delete;
    NandMaker& operator=(const NandMaker&) = delete;

    platform::SimulatedFlashMedia& Driver() { return *m_driver; }
    void MarkBlock(std::uint32_t block, std::uint32_t status);
    void WriteMbr(std::uint32_t block, const std::vector<Partition>& partitions);
    // The panel's layout: the MBR in block 0, the reserved boot record and control blocks 14 to
    // 16, and the active boot partition of that many blocks from block 17 on.
    void LayOutBootFlash(std::uint32_t partitionBlocks);
    void WriteSector(std::uint32_t sector, const std::string& data, const platform::SectorInfo* info = nullptr);
    std::string ReadSectors(std::uint32_t sector, std::uint32_t count);
    platform::SectorInfo ReadSectorInfo(std::uint32_t sector);
    std::uint32_t BlockStatus(std::uint32_t block);
    // Every byte of the image file, for comparing before and after.
    std::string FileBytes() const;

    std::uint32_t SectorsPerBlock() const { return m_sectorsPerBlock; }
    std::uint32_t BytesPerSector() const { return m_bytesPerSector; }

private:
    std::filesystem::path m_file;
    std::uint32_t m_sectorsPerBlock;
    std::uint32_t m_bytesPerSector;
    std::shared_ptr<platform::SimulatedFlashMedia> m_driver;
};
