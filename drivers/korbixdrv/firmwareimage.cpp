#include "drivers/korbixdrv/firmwareimage.h"

#include <zlib.h>

#include <cstdio>

#include "common/qmfile.h"
#include "drivers/korbixdrv/flashcrc.h"
#include "varkel/runtime/traceproducer.h"

namespace FirmwareImage {

namespace {
constexpr const char* kFolder = "C:\\QUILLMONT\\TABLET\\UKO";
constexpr int kCRCBytes = 2;
constexpr std::uint32_t kMaxPart = 99;
}  // namespace

std::optional<std::vector<std::uint8_t>> Read(CTraceProducer& tracer, const char* prefix, std::uint32_t version, int unit,
                                              std::size_t maxBytes) {
    const std::uint32_t parts[4] = {version >> 24, version >> 16 & 0xFF, version >> 8 & 0xFF, version & 0xFF};
    for (std::uint32_t part : parts)
        if (part > kMaxPart) {
            tracer.Trace("No firmware file for version %08X", version);
            return std::nullopt;
        }
    char name[96];
    std::snprintf(name, sizeof name, "%s\\%s_CODE_%02u_%02u_%02u_%02u.BIN", kFolder, prefix, parts[0], parts[1], parts[2], parts[3]);
    CQMFile file{CQMString(name)};
    if (!file.Open(CQMFile::kRead)) {
        tracer.Trace("Firmware file %s missing", name);
        return std::nullopt;
    }
    const int length = file.GetLength();
    if (length <= 0) {
        tracer.Trace("Firmware file %s empty", name);
        return std::nullopt;
    }
    const std::size_t size = (static_cast<std::size_t>(length) + kCRCBytes + unit - 1) / unit * unit;
    if (size > maxBytes) {
        tracer.Trace("Firmware file %s too large (%d bytes)", name, length);
        return std::nullopt;
    }
    std::vector<std::uint8_t> image(size, 0);
    if (!file.ReadBytes(image.data(), length)) {
        tracer.Trace("Firmware file %s unreadable", name);
        return std::nullopt;
    }
    const std::uint16_t crc = FlashCRC16(image.data(), size - kCRCBytes);
    image[size - 2] = static_cast<std::uint8_t>(crc >> 8);
    image[size - 1] = static_cast<std::uint8_t>(crc);
    return image;
}

std::optional<std::vector<std::uint8_t>> Compress(CTraceProducer& tracer, const std::vector<std::uint8_t>& bytes, std::size_t room) {
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> stream(length);
    if (compress(stream.data(), &length, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK || length > room) {
        tracer.Trace("Image of %d bytes does not compress into %d", static_cast<int>(bytes.size()), static_cast<int>(room));
        return std::nullopt;
    }
    stream.resize(length);
    return stream;
}

}  // namespace FirmwareImage
