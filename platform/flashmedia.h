#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/devicefile.h"

// The panel's flash media driver ("FMD1:") and its six control calls. Here the NAND lives in a
// file: a 16-byte geometry header (the driver's flash information), then every sector's data
// followed by its 8 bytes of sector information.
namespace platform {

inline constexpr std::uint32_t kFmdGetInfoCode = 0x222220;
inline constexpr std::uint32_t kFmdReadSectorsCode = 0x222224;
inline constexpr std::uint32_t kFmdWriteSectorsCode = 0x222228;
inline constexpr std::uint32_t kFmdEraseBlockCode = 0x22222C;
inline constexpr std::uint32_t kFmdGetBlockStatusCode = 0x222234;
inline constexpr std::uint32_t kFmdSetBlockStatusCode = 0x222238;

inline constexpr std::uint32_t kBlockStatusUnknown = 0x1;
inline constexpr std::uint32_t kBlockStatusBad = 0x2;
inline constexpr std::uint32_t kBlockStatusReadOnly = 0x4;
inline constexpr std::uint32_t kBlockStatusReserved = 0x8;

// In the OEM byte of the sector information a cleared bit marks the block.
inline constexpr std::uint8_t kOemReserved = 0x1;
inline constexpr std::uint8_t kOemReadOnly = 0x2;

struct FlashInfo {
    std::uint32_t flashType;
    std::uint32_t dwNumBlocks;
    std::uint32_t dwBytesPerBlock;
    std::uint16_t wSectorsPerBlock;
    std::uint16_t wDataBytesPerSector;
};
static_assert(sizeof(FlashInfo) == 16);

struct SectorInfo {
    std::uint32_t dwReserved1;
    std::uint8_t bOEMReserved;
    std::uint8_t bBadBlock;  // 0xFF on a good block
    std::uint16_t wReserved2;
};
static_assert(sizeof(SectorInfo) == 8);

// A read or write request: on this 64-bit platform the pointers do not fit the 16 bytes of the
// 32-bit driver, so the four fields travel in a structure of their own.
struct SectorTransfer {
    std::uint32_t dwStartSector;
    std::uint8_t* pData;  // data bytes per sector each; may be null
    SectorInfo* pSectorInfo;  // one per sector; may be null
    std::uint32_t dwNumSectors;
};

struct BlockStatusRequest {
    std::uint32_t dwBlock;
    std::uint32_t dwStatus;
};

// The simulated driver over a NAND image file. Read, write and erase failures can be injected
// at one block or after a number of successful calls of that kind.
class SimulatedFlashMedia : public DeviceFile {
public:
    enum class Operation { read, write, erase };

    // Writes a fresh, erased image file of the given geometry.
    static bool CreateImage(const std::filesystem::path& file, std::uint32_t blocks, std::uint16_t sectorsPerBlock,
                            std::uint16_t dataBytesPerSector);

    explicit SimulatedFlashMedia(std::filesystem::path file) : m_file(std::move(file)) {}

    void FailAtBlock(Operation operation, std::uint32_t block);
    void FailAfter(Operation operation, unsigned successes);

    bool IoControl(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize,
                   std::size_t* returned) override;

private:
    struct Fault {
        std::optional<std::uint32_t> block;
        std::optional<unsigned> successesLeft;
    };
    bool Faulted(Operation operation, std::uint32_t block);
    bool Transfer(const SectorTransfer& request, bool write);
    bool Erase(std::uint32_t block);
    bool Status(std::uint32_t block, std::uint32_t& status);
    bool SetStatus(std::uint32_t block, std::uint32_t status);
    std::optional<FlashInfo> Geometry();

    std::filesystem::path m_file;
    std::mutex m_mutex;
    Fault m_faults[3];
};

}  // namespace platform
