/*
 * Converts a source record to saved bytes and back. Both directions walk the table in Fields, so
 * reordering it changes the saved format.
 */
#include "drivers/nilesdrv/gxr2sourcerecord.h"

#include <cstring>

namespace {
constexpr int kFields = 5;

std::uint32_t* Fields(GXR2SourceRecord& r, int i) {
    std::uint32_t* fields[kFields] = {&r.firstCode, &r.deviceType, &r.thirdCode, &r.value, &r.keypadId};
    return fields[i];
}
}  // namespace

void GXR2ReadRecord(const std::uint8_t* bytes, GXR2SourceRecord& record) {
    std::memcpy(record.name, bytes, GXR2SourceRecord::kNameBytes);
    // A saved name that fills all 32 bytes loses its last one to the terminator.
    record.name[GXR2SourceRecord::kNameBytes - 1] = 0;
    for (int i = 0; i < kFields; ++i) {
        const std::uint8_t* at = bytes + GXR2SourceRecord::kNameBytes + 4 * i;
        *Fields(record, i) = static_cast<std::uint32_t>(at[0] | at[1] << 8 | at[2] << 16 | at[3] << 24);
    }
}

void GXR2WriteRecord(const GXR2SourceRecord& record, std::uint8_t* bytes) {
    // Fields takes a non-const record, so the write works on a copy.
    GXR2SourceRecord copy = record;
    std::memcpy(bytes, copy.name, GXR2SourceRecord::kNameBytes);
    for (int i = 0; i < kFields; ++i) {
        const std::uint32_t value = *Fields(copy, i);
        std::uint8_t* at = bytes + GXR2SourceRecord::kNameBytes + 4 * i;
        // Lowest byte first: 0x2712 becomes 12 27 00 00.
        for (int b = 0; b < 4; ++b) at[b] = static_cast<std::uint8_t>(value >> (8 * b));
    }
}
