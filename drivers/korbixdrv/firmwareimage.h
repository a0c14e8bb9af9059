#pragma once
#include <cstdint>
#include <optional>
#include <vector>

class CTraceProducer;

// Firmware files of the bus devices, named <prefix>_CODE_aa_bb_cc_dd.BIN in the firmware folder
// after the bytes of their version, most significant first.
namespace FirmwareImage {

// The file of that version read whole into zeros of a whole number of units with at least two
// bytes to spare, the CRC-16 of all before them in the last two, most significant first; none
// (traced) for a version without such a name, a missing or empty file, or an image over
// maxBytes.
std::optional<std::vector<std::uint8_t>> Read(CTraceProducer& tracer, const char* prefix, std::uint32_t version, int unit,
                                              std::size_t maxBytes);
// The bytes as one zlib stream of at most room bytes; none (traced) when they do not fit.
std::optional<std::vector<std::uint8_t>> Compress(CTraceProducer& tracer, const std::vector<std::uint8_t>& bytes, std::size_t room);

}  // namespace FirmwareImage
