#pragma once
#include <cstdint>

// The 4-byte header of an MPEG audio frame, unpacked, and what it says of the frame: whether it
// is Layer III we can decode, its sample rate, channels and length with its side information.
struct CMP3FrameHeader {
    // The bits every frame of one stream shares are those outside this mask: sync, version,
    // layer and sampling frequency.
    static constexpr std::uint32_t kVaryingBits = 0x1F3FF;

    std::uint32_t word = 0;
    int mpeg1 = 0;
    int layer = 0;  // 1-3; 0 reserved
    int crc = 0;
    int bitrateIndex = 0;
    int rateIndex = 0;
    int padding = 0;
    int mode = 0;  // 3: single channel

    // The four bytes as one big-endian word, and whether they begin with a frame sync.
    static std::uint32_t Word(const std::uint8_t* bytes);
    static bool IsSync(const std::uint8_t* bytes) { return bytes[0] == 0xFF && bytes[1] >= 0xF0; }

    // False for the reserved version or layer.
    bool Unpack(const std::uint8_t* bytes);
    // False for anything but Layer III with a listed bit rate and sampling frequency, or a frame
    // shorter than its header and side information.
    bool Check() const;
    int Rate() const;
    int Channels() const { return mode == 3 ? 1 : 2; }
    int FrameLength() const;
    // Header, side information and CRC.
    int SideInfoEnd() const;
};
