#pragma once
#include <cstdint>

// One source slot as the system reported it: name, the device's codes and type, and the id of the
// keypad component made for it. Saved raw, 52 bytes little-endian.
struct GXR2SourceRecord {
    static constexpr int kBytes = 52;
    static constexpr int kNameBytes = 32;
    char name[kNameBytes] = {};
    std::uint32_t firstCode = 0;
    std::uint32_t deviceType = 0;
    std::uint32_t thirdCode = 0;
    std::uint32_t value = 0;
    std::uint32_t keypadId = 0;
};

// The record from its 52 saved bytes, and back.
void GXR2ReadRecord(const std::uint8_t* bytes, GXR2SourceRecord& record);
void GXR2WriteRecord(const GXR2SourceRecord& record, std::uint8_t* bytes);
