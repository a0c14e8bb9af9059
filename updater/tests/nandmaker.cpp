/*
 * Makes a NAND image file for a test and puts a simulated flash driver for it behind a device
 * name. The constructor creates the image, then opens the driver and registers it. The methods
 * that mark, write and read blocks or sectors send their requests through a short-lived
 * SimulatedFlashMedia on the same file, not through m_driver, so the image file is the state they
 * share. A failed request throws, except in BlockStatus.
 */
#include "updater/tests/nandmaker.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

using platform::SectorInfo;
using platform::SectorTransfer;

NandMaker::NandMaker(const std::filesystem::path& file, std::uint32_t blocks, std::uint16_t sectorsPerBlock,
                     std::uint16_t dataBytesPerSector)
    : m_file(file), m_sectorsPerBlock(sectorsPerBlock), m_bytesPerSector(dataBytesPerSector) {
    if (!platform::SimulatedFlashMedia::CreateImage(file, blocks, sectorsPerBlock, dataBytesPerSector))
        throw std::runtime_error("cannot make the NAND image");
    m_driver = std::make_shared<platform::SimulatedFlashMedia>(file);
    // Registered last: a constructor that throws runs no destructor, so a failure after this step
    // would leave the name registered.
    platform::RegisterDeviceFile("FMD1:", m_driver);
}

NandMaker::~NandMaker() { platform::UnregisterDeviceFile("FMD1:"); }

void NandMaker::MarkBlock(std::uint32_t block, std::uint32_t status) {
    const platform::BlockStatusRequest request{block, status};
    std::size_t returned = 0;
    if (!platform::SimulatedFlashMedia(m_file).IoControl(platform::kFmdSetBlockStatusCode, &request, sizeof request,
                                                         nullptr, 0, &returned))
        throw std::runtime_error("cannot mark the block");
}

void NandMaker::LayOutBootFlash(std::uint32_t partitionBlocks) {
    // With 64 sectors per block and 10 partition blocks, the entry starts at sector 17 * 64 = 1088
    // and counts 640 sectors.
    WriteMbr(0, {{1, 0x21, 17 * m_sectorsPerBlock, partitionBlocks * m_sectorsPerBlock}});
    for (std::uint32_t block : {14u, 15u, 16u})
        MarkBlock(block, platform::kBlockStatusReserved | platform::kBlockStatusReadOnly);
}

// Builds the record in memory and writes it to the block's first sector. A sector must hold at
// least 512 bytes, as the signature ends at offset 511. At most four partitions fit: a fifth entry
// would begin at 446 + 64 = 510, on the signature.
void NandMaker::WriteMbr(std::uint32_t block, const std::vector<Partition>& partitions) {
    std::string sector(m_bytesPerSector, '\0');
    sector[0] = '\xE9';
    sector[1] = '\xFD';
    sector[2] = '\xFF';
    sector[510] = '\x55';
    sector[511] = '\xAA';
    for (std::size_t i = 0; i < partitions.size(); ++i) {
        char* entry = sector.data() + 446 + 16 * i;
        entry[0] = static_cast<char>(partitions[i].flags);
        entry[4] = static_cast<char>(partitions[i].type);
        // Lowest byte first, whatever the host's order: first sector 1088 (0x440) is stored as 40
        // 04 00 00.
        for (int b = 0; b < 4; ++b) {
            entry[8 + b] = static_cast<char>(partitions[i].firstSector >> (8 * b));
            entry[12 + b] = static_cast<char>(partitions[i].sectorCount >> (8 * b));
        }
    }
    WriteSector(block * m_sectorsPerBlock, sector);
}

void NandMaker::WriteSector(std::uint32_t sector, const std::string& data, const SectorInfo* info) {
    // The request takes a writable pointer, so a copy is sent. Short data is filled up with zeros
    // and longer data is cut to one sector.
    std::string bytes = data;
    bytes.resize(m_bytesPerSector, '\0');
    // Read before the write, so that a call without info puts back the sector information already
    // there.
    SectorInfo kept = ReadSectorInfo(sector);
    const SectorTransfer request{sector, reinterpret_cast<std::uint8_t*>(bytes.data()), info ? const_cast<SectorInfo*>(info) : &kept, 1};
    std::size_t returned = 0;
    if (!platform::SimulatedFlashMedia(m_file).IoControl(platform::kFmdWriteSectorsCode, &request, sizeof request,
                                                         nullptr, 0, &returned))
        throw std::runtime_error("cannot write the sector");
}

std::string NandMaker::ReadSectors(std::uint32_t sector, std::uint32_t count) {
    std::string bytes(std::size_t{count} * m_bytesPerSector, '\0');
    const SectorTransfer request{sector, reinterpret_cast<std::uint8_t*>(bytes.data()), nullptr, count};
    std::size_t returned = 0;
    if (!platform::SimulatedFlashMedia(m_file).IoControl(platform::kFmdReadSectorsCode, &request, sizeof request,
                                                         nullptr, 0, &returned))
        throw std::runtime_error("cannot read the sectors");
    return bytes;
}

SectorInfo NandMaker::ReadSectorInfo(std::uint32_t sector) {
    SectorInfo info{};
    const SectorTransfer request{sector, nullptr, &info, 1};
    std::size_t returned = 0;
    if (!platform::SimulatedFlashMedia(m_file).IoControl(platform::kFmdReadSectorsCode, &request, sizeof request,
                                                         nullptr, 0, &returned))
        throw std::runtime_error("cannot read the sector information");
    return info;
}

std::uint32_t NandMaker::BlockStatus(std::uint32_t block) {
    // The call's result is not looked at; 0 is the answer when no status is written.
    std::uint32_t status = 0;
    std::size_t returned = 0;
    platform::SimulatedFlashMedia(m_file).IoControl(platform::kFmdGetBlockStatusCode, &block, sizeof block, &status,
                                                    sizeof status, &returned);
    return status;
}

std::string NandMaker::FileBytes() const {
    // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string.
    std::ifstream in(m_file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
