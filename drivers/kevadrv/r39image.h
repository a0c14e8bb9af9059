#pragma once
#include <cstdint>

#include "common/qmstring.h"

class CAudioSource;
class CAudioZone;
class CTraceProducer;

// One chassis' memory image of an R39 controller: 16-byte records that each carry their own
// checksum (all 16 bytes add up to 0), zones at 0x000, names at 0x100, shared sources at 0x200
// and the zones' trigger bytes at 0x400 with the block's checksum at 0x40F. The device takes the
// first 1536 bytes back.
class CR39Image {
public:
    static constexpr int kBytes = 2048;
    static constexpr int kWriteBytes = 1536;
    static constexpr int kRecord = 16;
    static constexpr int kZones = 6;
    static constexpr int kSources = 8;
    static constexpr int kNameChars = 15;

    std::uint8_t* Bytes() { return m_bytes; }
    const std::uint8_t* Bytes() const { return m_bytes; }

    // True when every zone, name and source record and the trigger block add up to 0.
    bool ChecksumsOk() const;
    // The two's complement of the 8-bit sum of bytes 0 to 14.
    static std::uint8_t Checksum(const std::uint8_t* record);

    // The device's volume scale: 28 loudest to 108.
    static int ToDevice(int volume);
    static int FromDevice(int value);

    // The zone's settings of record k (k = zone index mod 6), by the feature word; traced.
    void DecodeZone(int k, CAudioZone* zone, int features, std::uint8_t& trigger, CTraceProducer* trace) const;
    void EncodeZone(int k, const CAudioZone* zone, std::uint8_t trigger, CTraceProducer* trace);
    void DecodeSource(int j, CAudioSource* source, int features) const;
    void EncodeSource(int j, const CAudioSource* source);
    // Seals the trigger block after its bytes were set.
    void SealTriggers();

private:
    std::uint8_t* Record(int offset) { return m_bytes + offset; }
    const std::uint8_t* Record(int offset) const { return m_bytes + offset; }
    static void Seal(std::uint8_t* record) { record[15] = Checksum(record); }

    std::uint8_t m_bytes[kBytes] = {};
};
