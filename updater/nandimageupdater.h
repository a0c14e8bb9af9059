#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "updater/binimage.h"
#include "updater/bootpartition.h"

// The progress bar of the update dialog.
class UpdateProgress {
public:
    virtual ~UpdateProgress() = default;
    virtual void SetRange(int maximum) = 0;
    virtual void SetPosition(int position) = 0;
};

// Writes a checked OS image into the free slot of the boot partition and then tells the boot
// loader to start it: two control structures (NAND blocks 15 and 16) name the current and the
// next slot, and the boot record (block 14) gives the image's start and length.
class CNandImageUpdater {
public:
    struct ControlStruct {
        std::uint32_t dwMagic;
        std::uint32_t dwCurrentSlot;
        std::uint32_t dwSequence;
        std::uint32_t dwSlotCapacity;
        std::uint32_t dwNextSlot;
        std::uint32_t dwImageLength;
    };
    static_assert(sizeof(ControlStruct) == 24);

    static constexpr std::uint32_t kMagic = 0xABACADAE;
    static constexpr std::uint32_t kSlotCapacity = 0x2500000;
    static constexpr std::uint32_t kBootRecordBlock = 14;
    static constexpr std::uint32_t kControlBlocks[2] = {15, 16};
    static constexpr int kEndedBeforeUpdate = 255;
    static constexpr int kRestart = 1;

    CNandImageUpdater(BootPartition& layer, UpdateProgress& progress) : m_layer(layer), m_progress(progress) {}

    // The whole run on the image file; the dialog's end code (kRestart asks for the reboot).
    int Update(std::u16string_view binPath);

private:
    int ReadControlStructs();
    void CreateDefaultControlStruct(std::uint32_t dwImageLength);
    bool InvalidateInactiveControlStruct();
    bool WriteRecords(const BinImage& image, const std::vector<std::uint8_t>& file);
    bool SwitchControlStructs(std::uint32_t dwImageLength);
    void WriteBootRecord(const BinImage& image);
    bool WriteZeros(std::uint32_t dwAt, std::uint32_t dwCount);
    bool WriteAt(std::uint32_t dwAt, const std::uint8_t* pData, std::uint32_t dwCount);
    std::uint32_t FirstSector(std::uint32_t block) const { return block * m_layer.FlashInfo().wSectorsPerBlock; }

    BootPartition& m_layer;
    UpdateProgress& m_progress;
    BootPartition::Handle m_hPartition = BootPartition::kInvalidPartition;
    std::vector<std::uint8_t> m_workBuffer = std::vector<std::uint8_t>(0x20A00);
    ControlStruct m_structs[2]{};
    int m_nActive = 1;
};
