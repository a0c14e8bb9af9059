/*
 * Finds an image's format and pixel size from its leading bytes, without decoding it. Each format
 * has its own reader, which checks the byte count before it reads and gives nothing when the bytes
 * do not fit. ReadImageHeader tries PNG, GIF and then JPEG, and the first match wins.
 */
#include "varkel/panels/imageheader.h"

#include <cstring>

namespace {

int Big16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }
int Little16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
// The top byte is widened before the shift, since 0x80 or more shifted by 24 would not fit a
// signed int.
std::uint32_t Big32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

std::optional<ImageHeader> Png(const std::uint8_t* bytes, std::size_t count) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
    if (count < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t width = Big32(bytes + 16), height = Big32(bytes + 20);
    // Larger values would not fit the header's int fields.
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return std::nullopt;
    return ImageHeader{ImageHeader::kPng, static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ImageHeader> Gif(const std::uint8_t* bytes, std::size_t count) {
    if (count < 10 || (std::memcmp(bytes, "GIF87a", 6) != 0 && std::memcmp(bytes, "GIF89a", 6) != 0)) return std::nullopt;
    return ImageHeader{ImageHeader::kGif, Little16(bytes + 6), Little16(bytes + 8)};
}

// The size is in the first start-of-frame segment; the segments before it are stepped over by
// their lengths.
std::optional<ImageHeader> Jpeg(const std::uint8_t* bytes, std::size_t count) {
    if (count < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return std::nullopt;
    std::size_t at = 2;
    // Each step needs four bytes: the marker's two and the length's two.
    while (at + 4 <= count) {
        if (bytes[at] != 0xff) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // the image ends or its data starts first
        // The length counts its own two bytes but not the marker, so less than 2 is malformed.
        const std::size_t length = static_cast<std::size_t>(Big16(bytes + at + 2));
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the frame range but are not frames: Huffman tables, a reserved
        // marker and arithmetic-coding conditioning.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 7 || at + 2 + 7 > count) return std::nullopt;
            // Height comes before width in the segment, after the length and one precision byte.
            return ImageHeader{ImageHeader::kJpeg, Big16(bytes + at + 7), Big16(bytes + at + 5)};
        }
        // A segment at 2 with length 16 puts the next marker at 20.
        at += 2 + length;
    }
    // The bytes ran out before a frame segment, as with too short a prefix of a file.
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(const std::uint8_t* bytes, std::size_t count) {
    if (!bytes) return std::nullopt;
    if (auto png = Png(bytes, count)) return png;
    if (auto gif = Gif(bytes, count)) return gif;
    return Jpeg(bytes, count);
}
