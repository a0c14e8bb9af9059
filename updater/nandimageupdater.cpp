#include "updater/nandimageupdater.h"

#include <algorithm>
#include <cstring>

#include "platform/debugoutput.h"
#include "platform/diskfile.h"
#include "platform/utf8.h"
#include "updater/debugtrace.h"

namespace {

void Message(std::string_view text) { platform::ShowWarningBox(platform::FromUtf8(text)); }

std::vector<std::uint8_t> ReadWholeFile(platform::DiskFile& file) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (int got; (got = file.Read(chunk, sizeof chunk)) > 0;) bytes.insert(bytes.end(), chunk, chunk + got);
    return bytes;
}

}  // namespace

int CNandImageUpdater::Update(std::u16string_view binPath) {
    if (!m_layer.BP_Init(m_workBuffer.data(), static_cast<std::uint32_t>(m_workBuffer.size()), "Updater BP_Init()", 0))
        return kRestart;
    platform::DiskFile file;
    if (!file.Open(binPath, platform::FileMode::Read)) {
        Message("Failed to Open a handle to the BIN file");
        return kEndedBeforeUpdate;
    }
    const std::vector<std::uint8_t> bytes = ReadWholeFile(file);
    file.Close();
    const BinCheck check = CheckBinImage(bytes);
    if (check.error == BinError::signatureRead || check.error == BinError::signature) {
        Message(BinErrorText(check));
        return kEndedBeforeUpdate;
    }
    m_hPartition = m_layer.OpenPartition(0xFFFFFFFF, 0, 0x21, true, BootPartition::kOpenExisting);
    if (m_hPartition == BootPartition::kInvalidPartition) return kEndedBeforeUpdate;
    if (check.error == BinError::header) {
        Message(BinErrorText(check));
        return kEndedBeforeUpdate;
    }
    // A damaged image never reaches the flash: the panel restarts on the image it has.
    if (check.error != BinError::none) {
        Message(BinErrorText(check));
        if (check.error == BinError::checksum)
            Message(TraceText("****** Checksum failure on record %d, ABORT!!! ******\r\n", check.recordIndex));
        return kRestart;
    }
    const BinImage& image = check.image;
    m_nActive = ReadControlStructs();
    if (m_nActive == 0) CreateDefaultControlStruct(image.dwImageLength);
    if (image.dwImageLength > m_structs[m_nActive - 1].dwSlotCapacity) {
        Message("Image file too large for the partition!");
        return kRestart;
    }
    if (InvalidateInactiveControlStruct() && WriteRecords(image, bytes) && SwitchControlStructs(image.dwImageLength))
        WriteBootRecord(image);
    return kRestart;
}

int CNandImageUpdater::ReadControlStructs() {
    const std::uint32_t bytesPerSector = m_layer.FlashInfo().wDataBytesPerSector;
    std::vector<std::uint8_t> sector(bytesPerSector);
    bool valid[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        if (bytesPerSector < sizeof(ControlStruct) ||
            !m_layer.ReadSectors(FirstSector(kControlBlocks[i]), sector.data(), nullptr, 1)) {
            Message(TraceText("Failed to read from NAND! (control struct %d)", i));
            return 0;
        }
        std::memcpy(&m_structs[i], sector.data(), sizeof(ControlStruct));
        valid[i] = m_structs[i].dwMagic == kMagic;
    }
    if (valid[0] && valid[1]) return m_structs[0].dwSequence >= m_structs[1].dwSequence ? 1 : 2;
    return valid[0] ? 1 : valid[1] ? 2 : 0;
}

void CNandImageUpdater::CreateDefaultControlStruct(std::uint32_t dwImageLength) {
    m_structs[0] = {kMagic, 0, 0, kSlotCapacity, dwImageLength / m_layer.FlashInfo().dwBytesPerBlock + 1, dwImageLength};
    m_nActive = 1;
}

bool CNandImageUpdater::InvalidateInactiveControlStruct() {
    const std::vector<std::uint8_t> zeros(m_layer.FlashInfo().wDataBytesPerSector);
    return m_layer.WriteSectors(FirstSector(kControlBlocks[m_nActive == 1 ? 1 : 0]), zeros.data(), nullptr, 1);
}

bool CNandImageUpdater::WriteAt(std::uint32_t dwAt, const std::uint8_t* pData, std::uint32_t dwCount) {
    if (m_layer.BP_SetDataPointer(m_hPartition, dwAt) && m_layer.BP_WriteData(m_hPartition, pData, dwCount)) return true;
    Message("****** Failed to write to NAND, ABORT!!! ******\r\n");
    return false;
}

bool CNandImageUpdater::WriteZeros(std::uint32_t dwAt, std::uint32_t dwCount) {
    const std::vector<std::uint8_t> zeros(dwCount);
    return WriteAt(dwAt, zeros.data(), dwCount);
}

bool CNandImageUpdater::WriteRecords(const BinImage& image, const std::vector<std::uint8_t>& file) {
    m_progress.SetRange(static_cast<int>(image.dwImageLength / 1000));
    m_progress.SetPosition(0);
    // The slot the active structure names as next; the checker keeps every record inside it.
    const std::uint32_t base = m_structs[m_nActive - 1].dwNextSlot * m_layer.FlashInfo().dwBytesPerBlock;
    std::uint32_t previousEnd = image.dwImageStart;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < image.records.size(); ++i) {
        const BinRecord& record = image.records[i];
        if (i > 0 && record.dwAddress != previousEnd &&
            !WriteZeros(base + previousEnd - image.dwImageStart, record.dwAddress - previousEnd))
            return false;
        total += record.dwLength;
        m_progress.SetPosition(static_cast<int>(total / 1000));
        if (record.dwLength > 0 &&
            !WriteAt(base + record.dwAddress - image.dwImageStart, file.data() + record.dataOffset, record.dwLength))
            return false;
        previousEnd = record.dwAddress + record.dwLength;
    }
    if (image.romOffset) DebugTrace("rom_offset=0x%x.\r\n", *image.romOffset);
    m_progress.SetPosition(static_cast<int>(image.dwImageLength / 1000));
    return true;
}

bool CNandImageUpdater::SwitchControlStructs(std::uint32_t dwImageLength) {
    const int from = m_nActive - 1;
    const int to = 1 - from;
    ControlStruct next = m_structs[from];
    ++next.dwSequence;
    next.dwCurrentSlot = m_structs[from].dwNextSlot;
    next.dwNextSlot = m_structs[from].dwCurrentSlot;
    next.dwImageLength = dwImageLength;
    const std::uint32_t block = kControlBlocks[to];
    if (!m_layer.EraseBlock(block) || !m_layer.RemarkReservedBlock(block)) {
        Message(TraceText("Failed to erase Control Struct %d!", to));
        return false;
    }
    std::vector<std::uint8_t> sector(m_layer.FlashInfo().wDataBytesPerSector);
    std::memcpy(sector.data(), &next, sizeof next);
    if (!m_layer.WriteSectors(FirstSector(block), sector.data(), nullptr, 1)) {
        Message(TraceText("Failed to write Control Struct %d!", to));
        return false;
    }
    const int active = ReadControlStructs();
    if (active == 0) {
        Message("Update process failed!");
        return false;
    }
    if (active == m_nActive) {
        Message("Update process failed. Structure written then the one read!");
        return false;
    }
    m_nActive = active;
    DebugTrace("[UPDATER]: Control Structs updated successfuly\r\n");
    return true;
}

// The record goes to the first sector of block 14 with that block's sector information kept, so
// that its reserved mark survives the erase.
void CNandImageUpdater::WriteBootRecord(const BinImage& image) {
    const std::uint32_t words[4] = {0xABCDEF01, image.dwImageStart + 0x1000, 0x80001000, image.dwImageLength};
    std::vector<std::uint8_t> sector(m_layer.FlashInfo().wDataBytesPerSector);
    std::memcpy(sector.data(), words, std::min(sizeof words, sector.size()));
    platform::SectorInfo info{};
    const std::uint32_t first = FirstSector(kBootRecordBlock);
    if (!m_layer.ReadSectors(first, nullptr, &info, 1) || !m_layer.EraseBlock(kBootRecordBlock)) return;
    if (!m_layer.WriteSectors(first, sector.data(), &info, 1))
        DebugTrace("ERROR: StoreBSPCFG: failed to write configuration.\r\n");
}
