#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The OS image file ("\NANDFLASH\NK.BIN"): a signature, the image's start and length, then data
// records up to an end record (address 0, checksum 0). The whole file is checked before any byte
// of it reaches the flash, so that a damaged download never replaces a working image.
struct BinRecord {
    std::uint32_t dwAddress;
    std::uint32_t dwLength;
    std::uint32_t dwChecksum;
    std::size_t dataOffset;  // where the data starts in the file
};

struct BinImage {
    std::uint32_t dwImageStart = 0;
    std::uint32_t dwImageLength = 0;
    std::vector<BinRecord> records;
    std::optional<std::uint32_t> romOffset;  // when a record is the image's ROM header
};

enum class BinError {
    none,
    signatureRead,  // fewer than 7 bytes
    signature,
    header,  // no image start and length
    record,  // a record cut short, outside the file or the image, overlapping, or no end record
    checksum,
};

struct BinCheck {
    BinError error = BinError::none;
    int recordIndex = 0;  // the record at fault, from 0
    std::uint32_t expected = 0;
    std::uint32_t computed = 0;
    BinImage image;
};

BinCheck CheckBinImage(std::span<const std::uint8_t> file);
// The text shown for a failed check (empty for none).
std::string BinErrorText(const BinCheck& check);
