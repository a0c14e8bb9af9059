#include "updater/binimage.h"

#include <cstring>

#include "updater/debugtrace.h"

namespace {

constexpr std::size_t kSignatureSize = 7;
constexpr std::uint32_t kRomHeaderSize = 84;
constexpr std::uint32_t kRomSignature = 0x43454345;

std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

std::optional<std::uint32_t> RomOffset(const BinImage& image, const BinRecord& record, std::span<const std::uint8_t> data) {
    if (record.dwLength != kRomHeaderSize || Word(data, 64) != kRomSignature) return std::nullopt;
    const std::uint32_t romOffset = record.dwAddress - Word(data, 68);
    const std::uint32_t physFirst = image.dwImageStart - romOffset;
    if (Word(data, 8) != physFirst || Word(data, 12) != physFirst + image.dwImageLength) return std::nullopt;
    if ((std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8) > Word(data, 4)) return std::nullopt;
    return romOffset;
}

}  // namespace

BinCheck CheckBinImage(std::span<const std::uint8_t> file) {
    BinCheck check;
    if (file.size() < kSignatureSize) {
        check.error = BinError::signatureRead;
        return check;
    }
    if (std::memcmp(file.data(), "B000FF", 6) != 0) {
        check.error = BinError::signature;
        return check;
    }
    if (file.size() < kSignatureSize + 8) {
        check.error = BinError::header;
        return check;
    }
    BinImage& image = check.image;
    image.dwImageStart = Word(file, kSignatureSize);
    image.dwImageLength = Word(file, kSignatureSize + 4);
    const std::uint64_t imageEnd = std::uint64_t{image.dwImageStart} + image.dwImageLength;
    std::uint64_t previousEnd = image.dwImageStart;
    std::size_t at = kSignatureSize + 8;
    for (int index = 0;; ++index) {
        check.recordIndex = index;
        if (file.size() - at < 12) {
            check.error = BinError::record;  // the file ends before its end record
            return check;
        }
        const BinRecord record{Word(file, at), Word(file, at + 4), Word(file, at + 8), at + 12};
        if (record.dwAddress == 0 && record.dwChecksum == 0) return check;
        const std::uint64_t end = std::uint64_t{record.dwAddress} + record.dwLength;
        if (record.dwLength > file.size() - record.dataOffset || record.dwAddress < previousEnd || end > imageEnd) {
            check.error = BinError::record;
            return check;
        }
        const auto data = file.subspan(record.dataOffset, record.dwLength);
        std::uint32_t sum = 0;
        for (std::uint8_t byte : data) sum += byte;
        if (sum != record.dwChecksum) {
            check.error = BinError::checksum;
            check.expected = record.dwChecksum;
            check.computed = sum;
            return check;
        }
        if (!image.romOffset) image.romOffset = RomOffset(image, record, data);
        image.records.push_back(record);
        previousEnd = end;
        at = record.dataOffset + record.dwLength;
    }
}

std::string BinErrorText(const BinCheck& check) {
    switch (check.error) {
    case BinError::none:
        return {};
    case BinError::signatureRead:
        return "Failed to read from the BIN file";
    case BinError::signature:
        return "The Bin file provided has invalid signature!";
    case BinError::header:
        return "Failed to read from Bin file!";
    case BinError::record:
        return TraceText("****** Data record %d corrupted, ABORT!!! ******\r\n", check.recordIndex);
    case BinError::checksum:
        return TraceText("ERROR: Checksum failure (expected=0x%x  computed=0x%x)", check.expected, check.computed);
    }
    return {};
}
