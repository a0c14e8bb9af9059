/*
 * Decodes the 32-bit header of an MPEG audio frame and works out the frame's length in bytes.
 * Unpack has to succeed before the other methods mean anything, as they index the tables with the
 * fields it sets. Check then refuses the headers whose length cannot be computed or is too short
 * to hold the side information.
 */
#include "drivers/playerdrv/mp3frameheader.h"

namespace {
constexpr int kBitrates[2][16] = {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
                                  {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}};
constexpr int kRates[2][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}};
}  // namespace

std::uint32_t CMP3FrameHeader::Word(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

bool CMP3FrameHeader::Unpack(const std::uint8_t* bytes) {
    word = Word(bytes);
    const int version = static_cast<int>(word >> 19) & 3;  // 3 MPEG-1, 2 MPEG-2, 1 reserved
    // The bits count down: 1 gives Layer III, and the reserved 0 gives 4, refused below.
    layer = 4 - (static_cast<int>(word >> 17) & 3);
    if (version != 3 && version != 2) return false;
    if (layer == 4) return false;
    mpeg1 = version == 3 ? 1 : 0;
    crc = (word >> 16 & 1) ? 0 : 1;
    bitrateIndex = static_cast<int>(word >> 12) & 15;
    rateIndex = static_cast<int>(word >> 10) & 3;
    padding = static_cast<int>(word >> 9) & 1;
    mode = static_cast<int>(word >> 6) & 3;
    return true;
}

int CMP3FrameHeader::Rate() const { return rateIndex < 3 ? kRates[mpeg1][rateIndex] : 0; }

int CMP3FrameHeader::FrameLength() const {
    const int rate = Rate();
    if (!rate) return 0;
    // 128 kbit/s at 44100 Hz gives 128 * 144000 / 44100 = 417 bytes after truncation, 418 with
    // padding.
    return kBitrates[mpeg1][bitrateIndex] * (mpeg1 ? 144000 : 72000) / rate + padding;
}

int CMP3FrameHeader::SideInfoEnd() const {
    const int side = mpeg1 ? (Channels() == 1 ? 21 : 36) : (Channels() == 1 ? 13 : 21);
    return side + (crc ? 2 : 0);
}

bool CMP3FrameHeader::Check() const {
    if (layer != 3 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    return FrameLength() >= SideInfoEnd();
}
